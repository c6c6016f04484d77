#pragma once

// A real nginx that serves the built content tree on a free port of loopback, as a content server would.
// It ends with this object, or with the test's process if that dies first.

#include <sys/types.h>

#include <string>

class Nginx {
 public:
  // Throws std::runtime_error when it does not come up.
  Nginx();
  // Speaks https instead, with a throwaway certificate for 127.0.0.1, and passes each request on to the
  // server at this address.
  explicit Nginx(const std::string& upstream);
  Nginx(const Nginx&) = delete;
  Nginx& operator=(const Nginx&) = delete;
  ~Nginx();

  // The base address of the tree; ends in "/".
  std::string Url() const;
  std::string CertificatePath() const { return folder + "certificate.pem"; }
  // Publishes the daily puzzle of a date, "2024-03-05", the way whoever hosts the tree does.
  void AddDailyPuzzle(const std::string& date) const;

 private:
  void Start(const std::string& directives);

  std::string folder;
  bool secure = false;
  int port = 0;
  pid_t process = -1;
};
