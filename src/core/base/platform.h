#pragma once

// C strings, number conversions and random numbers. `size` is always the capacity of the destination in
// characters, at least 1 and with the terminator: nothing is written beyond it, and the text is terminated.

#include <cstdarg>

class Platform {
 public:
  // The category of a log message.
  enum class ErrorType { Emitter = 4, Xml = 8 };

  // Without `caseSensitive`, narrow texts ignore ASCII case; wide texts fold nothing and order by length
  // first.
  static int string_compare(const char* left, const char* right, bool caseSensitive);
  static int string_compare(const wchar_t* left, const wchar_t* right, bool caseSensitive);

  // Fills the rest of the destination with terminators.
  static bool string_copy(char* destination, int size, const char* source);
  static bool string_copy(wchar_t* destination, int size, const wchar_t* source);
  // Copies at most `count` characters, and terminates only the destination's last cell: to end the text
  // sooner, count the source's terminator in.
  static bool string_ncopy(char* destination, int size, const char* source, int count);
  static bool string_ncopy(wchar_t* destination, int size, const wchar_t* source, int count);

  // The number that starts the text, or 0.
  static int string_atoi(const char* text);
  static int string_atoi(const wchar_t* text);
  static float string_atof(const char* text);
  static float string_atof(const wchar_t* text);

  // A radix outside 2..16 writes the empty text.
  static bool string_itoa(int value, char* destination, int size, int radix);
  static bool string_itoa(int value, wchar_t* destination, int size, int radix);
  static bool string_ftoa(float value, char* destination, int size);
  static bool string_ftoa(float value, wchar_t* destination, int size);

  // These return the number of characters written.
  static int string_vformat(char* destination, int size, const char* format, va_list arguments);
  static int string_vformat(wchar_t* destination, int size, const wchar_t* format, va_list arguments);
  [[gnu::format(printf, 3, 4)]] static int string_format(char* destination, int size, const char* format,
                                                         ...);
  static int string_format(wchar_t* destination, int size, const wchar_t* format, ...);

  // The C library's generator.
  static void rand_seed(unsigned seed);
  static int rand_int();
  // In [0, 1), from a generator of its own that nothing seeds: effects look alike after every start.
  static float rand_float();

  // There is no message box on this platform.
  static void system_messagebox(const char* /*title*/, const char* /*text*/) {}
};
