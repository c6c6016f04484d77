#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/render/codecs.h"

// These need <cstdio> before them.
#include <jerror.h>
#include <jpeglib.h>

namespace engine {
namespace {

constexpr unsigned kStrongestShrink = 8;
constexpr int kInks = 4;  // cyan, magenta, yellow and black
constexpr int kExifMarker = JPEG_APP0 + 1;
constexpr unsigned kLongestMarker = 0xFFFF;  // bytes
constexpr std::string_view kExifHeading{"Exif\0\0", 6};

// The library reports an error by never returning, so a function that arms the trap may hold nothing with
// a destructor while it calls the library.
struct ErrorTrap : jpeg_error_mgr {
  ErrorTrap() : jpeg_error_mgr() {
    jpeg_std_error(this);
    error_exit = [](j_common_ptr codec) {
      auto* trap = static_cast<ErrorTrap*>(codec->err);
      trap->format_message(codec, trap->message);
      std::longjmp(trap->exit, 1);
    };
    // Left alone, the library would fill what a cut-off file lacks with grey. Running out of bytes is no
    // fault by itself, since a file may lack no more than its end marker: the picture is cut short when its
    // data is wanted after that, which the library tells as a marker met inside the data or as any other
    // complaint.
    emit_message = [](j_common_ptr codec, int level) {
      auto* trap = static_cast<ErrorTrap*>(codec->err);
      if (level >= 0) return;
      if (trap->msg_code == JWRN_JPEG_EOF) {
        trap->ranOut = true;
      } else if (trap->ranOut || trap->msg_code == JWRN_HIT_MARKER) {
        trap->error_exit(codec);
      }
    };
  }

  // Our own refusal, in words for the log.
  bool refuse(ImageFault& fault, ImageFault why, const char* words) {
    fault = why;
    std::snprintf(message, sizeof message, "%s", words);
    return false;
  }

  std::jmp_buf exit{};
  char message[JMSG_LENGTH_MAX] = {};
  bool ranOut = false;  // the bytes ended before the end marker, if there is one
};

// Without a colour profile, as every viewer does. Adobe's programs store each ink inverted, 255 for none,
// and mark the file; others store the ink itself.
void InksToRgb(const JSAMPLE* inks, uint8_t* rgb, unsigned width, bool inverted) {
  for (const JSAMPLE* end = inks + size_t{width} * kInks; inks != end; inks += kInks) {
    const int black = inverted ? inks[3] : 255 - inks[3];
    for (int ink = 0; ink < 3; ++ink) {
      const int paper = inverted ? inks[ink] : 255 - inks[ink];
      *rgb++ = static_cast<uint8_t>((paper * black + 127) / 255);
    }
  }
}

unsigned shrinkFactor(const jpeg_decompress_struct& codec, unsigned shrinkTo) {
  const auto [shorter, longer] = std::minmax(codec.image_width, codec.image_height);
  unsigned factor = 1;
  while (shrinkTo > 0 && factor < kStrongestShrink &&
         (shorter / (factor * 2) >= shrinkTo || longer > kLongestImageSide * factor)) {
    factor *= 2;
  }
  return factor;
}

std::string exifOf(const jpeg_decompress_struct& codec) {
  for (jpeg_saved_marker_ptr block = codec.marker_list; block; block = block->next) {
    const std::string_view data(reinterpret_cast<const char*>(block->data), block->data_length);
    if (block->marker == kExifMarker && data.starts_with(kExifHeading)) return std::string(data);
  }
  return {};
}

// Beyond the file: the picture that reading gives and, when the picture comes in several scans (a
// progressive one above all), every coefficient of it at two bytes, held until the last scan has come.
// One scan is read a row of blocks at a time, however large the picture.
uint64_t memoryToRead(const jpeg_decompress_struct& codec) {
  uint64_t bytes = uint64_t{codec.output_width} * codec.output_height * 3;
  if (!codec.progressive_mode && codec.comps_in_scan == codec.num_components) return bytes;
  for (const jpeg_component_info& component : std::span(codec.comp_info, codec.num_components)) {
    const auto roundUp = [](uint64_t blocks, int step) { return (blocks + step - 1) / step * step; };
    bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
             roundUp(component.height_in_blocks, component.v_samp_factor) * sizeof(JBLOCK);
  }
  return bytes;
}

// After the bytes ran out: whether every scan had come by then. One cut off in its data was caught as it
// was read; this finds those that never came.
bool hasEveryScan(const jpeg_decompress_struct& codec) {
  // Arithmetic coding fills in what is missing without a word.
  if (codec.arith_code) return false;
  for (int component = 0; component < codec.num_components; ++component) {
    if (!codec.comp_info[component].quant_table) return false;  // in no scan at all
    // Each coefficient down to its last bit.
    if (codec.progressive_mode &&
        !std::ranges::all_of(codec.coef_bits[component], [](int bit) { return bit == 0; })) {
      return false;
    }
  }
  return true;
}

bool decompress(jpeg_decompress_struct& codec, ErrorTrap& trap, std::string_view bytes, int shrinkTo,
                Image& image, ImageFault& fault) {
  if (setjmp(trap.exit)) return false;
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  // Wherever it lies among the blocks before the pixels, after a comment or a colour profile too.
  jpeg_save_markers(&codec, kExifMarker, kLongestMarker);
  jpeg_read_header(&codec, TRUE);
  // The library turns YCCK into CMYK, but neither into RGB.
  const bool inked = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
  codec.out_color_space = inked ? JCS_CMYK : JCS_RGB;
  codec.scale_denom = shrinkFactor(codec, shrinkTo);
  jpeg_calc_output_dimensions(&codec);
  if (std::max(codec.output_width, codec.output_height) > kLongestImageSide) {
    return trap.refuse(fault, ImageFault::TooLong, "it is too large");
  }
  if (memoryToRead(codec) > kMostJpegMemory) {
    return trap.refuse(fault, ImageFault::TooManyPixels, "it would take too much memory to read");
  }

  jpeg_start_decompress(&codec);
  const unsigned width = codec.output_width;
  image = Image(static_cast<int>(width), static_cast<int>(codec.output_height), 3);
  image.exif = exifOf(codec);
  // From the library's pool, which goes with the codec however the reading ends.
  const JSAMPARRAY inks =
      inked ? codec.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&codec), JPOOL_IMAGE, width * kInks, 1)
            : nullptr;
  while (codec.output_scanline < codec.output_height) {
    uint8_t* pixels = image.at(0, static_cast<int>(codec.output_scanline));
    JSAMPROW row = inked ? inks[0] : pixels;
    jpeg_read_scanlines(&codec, &row, 1);
    if (inked) InksToRgb(inks[0], pixels, width, codec.saw_Adobe_marker);
  }
  if (trap.ranOut && !hasEveryScan(codec)) return trap.refuse(fault, ImageFault::CutShort, "it is cut short");
  return true;
}

struct Compressed {
  unsigned char* bytes = nullptr;  // from malloc
  unsigned long size = 0;
};

bool compress(jpeg_compress_struct& codec, ErrorTrap& trap, Image& rgb, int quality, Compressed& out) {
  if (setjmp(trap.exit)) return false;
  jpeg_create_compress(&codec);
  jpeg_mem_dest(&codec, &out.bytes, &out.size);
  codec.image_width = rgb.width;
  codec.image_height = rgb.height;
  codec.input_components = 3;
  codec.in_color_space = JCS_RGB;
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, quality, TRUE);
  jpeg_start_compress(&codec, TRUE);
  while (codec.next_scanline < codec.image_height) {
    JSAMPROW row = rgb.at(0, static_cast<int>(codec.next_scanline));
    jpeg_write_scanlines(&codec, &row, 1);
  }
  jpeg_finish_compress(&codec);
  return true;
}

}  // namespace

bool decodeJpeg(std::string_view bytes, int shrinkTo, Image& image, DecodeFailure& failure) {
  ErrorTrap trap;
  jpeg_decompress_struct codec{};
  codec.err = &trap;
  ImageFault fault = ImageFault::Unknown;
  const bool decoded = decompress(codec, trap, bytes, shrinkTo, image, fault);
  jpeg_destroy_decompress(&codec);
  if (decoded) return true;
  // Whatever went wrong once the bytes had run out came of their end.
  failure.fault = fault == ImageFault::Unknown && trap.ranOut ? ImageFault::CutShort : fault;
  failure.message = trap.message;
  return false;
}

std::string encodeJpeg(const Image& image, int quality) {
  Image rgb = image.toRgb();
  ErrorTrap trap;
  jpeg_compress_struct codec{};
  codec.err = &trap;
  Compressed out;
  std::string bytes;
  if (compress(codec, trap, rgb, quality, out)) bytes.assign(out.bytes, out.bytes + out.size);
  jpeg_destroy_compress(&codec);
  std::free(out.bytes);
  return bytes;
}

}  // namespace engine
