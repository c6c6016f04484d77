#include "hosts/desktop/photo.h"

#include <zlib.h>

// These need <cstdio> before them.
#include <jpeglib.h>

#include <cstdio>
#include <functional>

#include "engine/render/image.h"
#include "support/engine_test.h"

using engine::Color4;
using engine::Image;
using namespace std::string_literals;

namespace {

constexpr Color4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Color4 kWhite{255, 255, 255, 255};
constexpr int kJpegError = 8;

Image Painted(int width, int height, const std::function<Color4(int x, int y)>& paint) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color4 color = paint(x, y);
      std::ranges::copy(std::array{color.r, color.g, color.b, color.a}, image.at(x, y));
    }
  }
  return image;
}

std::string BigEndian(size_t value, int bytes) {
  std::string text;
  while (bytes-- > 0) text += static_cast<char>(value >> (8 * bytes));
  return text;
}

// A TIFF header and one directory, which holds the orientation alone.
std::string Exif(int orientation) {
  return "MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01"s + BigEndian(orientation, 2) + BigEndian(0, 6);
}

std::string Block(char marker, const std::string& body) {
  return "\xFF"s + marker + BigEndian(body.size() + 2, 2) + body;
}

// After the JFIF block and `before`, as cameras and editors leave them.
std::string JpegWith(const std::string& exif, const Image& image, const std::string& before = {}) {
  constexpr size_t kAfterJfif = 20;
  return encodeJpeg(image).insert(kAfterJfif, before + Block('\xE1', "Exif\0\0"s + exif));
}

std::string PngWith(const std::string& exif, const Image& image) {
  constexpr size_t kAfterHeader = 33;
  const std::string chunk = "eXIf" + exif;
  const uLong check = crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
  return encodePng(image).insert(kAfterHeader, BigEndian(exif.size(), 4) + chunk + BigEndian(check, 4));
}

struct Inks {
  uint8_t cyan, magenta, yellow, black;
};

// How a printer's JPEG stores its inks: in YCCK or CMYK, each ink as it is or, as Adobe's programs do,
// inverted and the file marked.
enum class Stored { Cmyk, AdobeCmyk, AdobeYcck };

// A JPEG of the rows that `row` gives, in the codec that `configure` has set up after the defaults.
std::string Compress(int width, int height, int components, J_COLOR_SPACE space,
                     const std::function<void(jpeg_compress_struct&)>& configure,
                     const std::function<JSAMPROW(int y)>& row) {
  jpeg_compress_struct codec{};
  jpeg_error_mgr errors{};
  codec.err = jpeg_std_error(&errors);
  jpeg_create_compress(&codec);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&codec, &bytes, &size);
  codec.image_width = width;
  codec.image_height = height;
  codec.input_components = components;
  codec.in_color_space = space;
  jpeg_set_defaults(&codec);
  configure(codec);
  jpeg_start_compress(&codec, TRUE);
  for (int y = 0; y < height; ++y) {
    JSAMPROW rows[] = {row(y)};
    jpeg_write_scanlines(&codec, rows, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  std::string file(reinterpret_cast<const char*>(bytes), size);
  std::free(bytes);
  return file;
}

// Four inks in the four quarters of a square.
std::string PrintersJpeg(Stored stored, const std::array<Inks, 4>& quarters) {
  constexpr int kSide = 32;
  std::array<JSAMPLE, kSide * 4> row{};
  const auto configure = [stored](jpeg_compress_struct& codec) {
    jpeg_set_colorspace(&codec, stored == Stored::AdobeYcck ? JCS_YCCK : JCS_CMYK);
    codec.write_Adobe_marker = stored != Stored::Cmyk;
    jpeg_set_quality(&codec, 95, TRUE);
  };
  return Compress(kSide, kSide, 4, JCS_CMYK, configure, [&](int y) {
    for (int x = 0; x < kSide; ++x) {
      const Inks& inks = quarters[(y < kSide / 2 ? 0 : 2) + (x < kSide / 2 ? 0 : 1)];
      int channel = 0;
      for (const uint8_t ink : {inks.cyan, inks.magenta, inks.yellow, inks.black}) {
        row[x * 4 + channel++] = stored == Stored::Cmyk ? ink : 255 - ink;
      }
    }
    return row.data();
  });
}

// The broad picture first, then its detail scan by scan.
std::string ProgressiveJpeg(const Image& image) {
  const Image rgb = image.toRgb();
  return Compress(
      rgb.width, rgb.height, 3, JCS_RGB, [](jpeg_compress_struct& codec) { jpeg_simple_progression(&codec); },
      [&](int y) { return const_cast<uint8_t*>(rgb.at(0, y)); });
}

// The largest photo of today's phone cameras, 16320 x 12240 in colour, as flat grey in the fewest bytes:
// with tables of one code each, a block is two bits. Progressive, only its header, which is enough to
// refuse it.
std::string PhonesLargestPhoto(bool progressive) {
  constexpr int kWidth = 16320, kHeight = 12240, kBlocksInMcu = 6, kBitsInBlock = 2;
  const std::string quantisation = Block('\xDB', "\0"s + std::string(64, '\1'));
  const std::string frame =
      Block(progressive ? '\xC2' : '\xC0',
            "\x08"s + BigEndian(kHeight, 2) + BigEndian(kWidth, 2) + "\x03\x01\x22\0\x02\x11\0\x03\x11\0"s);
  const std::string oneCode = "\x01"s + std::string(16, '\0');  // of one bit, for the symbol 0
  const std::string tables = Block('\xC4', "\x00"s + oneCode) + Block('\xC4', "\x10"s + oneCode);
  const std::string scan = Block('\xDA', "\x03\x01\0\x02\0\x03\0\0"s + (progressive ? '\0' : '\x3F') + '\0');
  const size_t mcus = size_t{kWidth / 16} * (kHeight / 16);
  const std::string data(progressive ? 0 : mcus * kBlocksInMcu * kBitsInBlock / 8, '\0');
  return "\xFF\xD8"s + quantisation + frame + tables + scan + data + "\xFF\xD9";
}

class PhotoTest : public EngineTest {
 protected:
  Photo Import(const std::string& bytes, bool hiRes = false) {
    return std::get<Photo>(Photo::FromFile(AddAsset("photo", bytes), hiRes));
  }
  Image PictureOf(const std::string& bytes) { return engine::decodeImage(Import(bytes).picture).value(); }
  Photo::Refusal RefusalOf(const std::string& bytes) {
    return std::get<Photo::Refusal>(Photo::FromFile(AddAsset("photo", bytes), false));
  }
};

TEST_F(PhotoTest, IsTurnedUpright) {
  const Image stored = Painted(48, 32, [](int x, int y) { return y >= 16 ? kBlue : x < 24 ? kRed : kGreen; });
  const std::string comment = Block('\xFE', "a comment");
  const std::string profile = Block('\xE2', "ICC_PROFILE\0\x01\x01"s + std::string(128, 'p'));
  const struct {
    std::string file;
    int width;
    Color4 topLeft, topRight;
  } cases[] = {
      {JpegWith(Exif(1), stored), 1152, kRed, kGreen},
      {JpegWith(Exif(2), stored), 1152, kGreen, kRed},
      {JpegWith(Exif(5), stored), 512, kRed, kBlue},
      {JpegWith(Exif(6), stored), 512, kBlue, kRed},
      {JpegWith(Exif(7), stored), 512, kBlue, kGreen},
      {JpegWith(Exif(8), stored), 512, kGreen, kBlue},
      {JpegWith(Exif(99), stored), 1152, kRed, kGreen},
      {PngWith(Exif(6), stored), 512, kBlue, kRed},
      // Reading the file's blocks in turn for the EXIF block, as a search of the file would, stops at a
      // comment. It passes over a colour profile, as over any application's block, so that case only guards.
      {JpegWith(Exif(6), stored, comment), 512, kBlue, kRed},
      {JpegWith(Exif(6), stored, profile), 512, kBlue, kRed},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(&one - cases);
    const Image picture = PictureOf(one.file);
    ASSERT_EQ(picture.width, one.width);
    EXPECT_TRUE(IsNear(picture.colorAt(8, 8), one.topLeft, kJpegError));
    EXPECT_TRUE(IsNear(picture.colorAt(picture.width - 8, 8), one.topRight, kJpegError));
  }
  // These two bring the top row to the bottom.
  EXPECT_TRUE(IsNear(PictureOf(JpegWith(Exif(3), stored)).colorAt(8, 760), kGreen, kJpegError));
  EXPECT_TRUE(IsNear(PictureOf(JpegWith(Exif(4), stored)).colorAt(8, 760), kRed, kJpegError));
}

TEST_F(PhotoTest, APrintersPhotoKeepsItsColours) {
  // Red, a grey of black ink alone, a violet of three inks, and bare paper.
  const std::array<Inks, 4> inks{{{0, 255, 255, 0}, {0, 0, 0, 128}, {51, 102, 0, 51}, {0, 0, 0, 0}}};
  const std::array<Color4, 4> colours{{kRed, {127, 127, 127, 255}, {163, 122, 204, 255}, kWhite}};
  for (const Stored stored : {Stored::Cmyk, Stored::AdobeCmyk, Stored::AdobeYcck}) {
    SCOPED_TRACE(static_cast<int>(stored));
    const Image picture = PictureOf(PrintersJpeg(stored, inks));
    ASSERT_EQ(picture.width, 768);
    for (size_t quarter = 0; quarter < colours.size(); ++quarter) {
      const int x = quarter % 2 ? 576 : 192, y = quarter < 2 ? 192 : 576;
      EXPECT_TRUE(IsNear(picture.colorAt(x, y), colours[quarter], kJpegError)) << quarter;
    }
  }
}

TEST_F(PhotoTest, GetsThePacksSizeAndAtMostTwoToOne) {
  const struct {
    int width, height;
    bool hiRes;
    engine::Size picture, thumbnail;
  } cases[] = {
      {30, 20, true, {2304, 1536}, {768, 512}},
      {4000, 10, false, {1536, 768}, {512, 256}},
      {10, 4000, false, {384, 768}, {128, 256}},
      {1, 1, false, {768, 768}, {256, 256}},
  };
  const auto sizeOf = [](const std::string& jpeg) {
    const Image image = engine::decodeImage(jpeg).value();
    return engine::Size(static_cast<float>(image.width), static_cast<float>(image.height));
  };
  for (const auto& one : cases) {
    const Photo photo = Import(encodePng(SolidImage(one.width, one.height, kRed)), one.hiRes);
    EXPECT_EQ(sizeOf(photo.picture), one.picture);
    EXPECT_EQ(sizeOf(photo.thumbnail), one.thumbnail);
    EXPECT_EQ(photo.width, one.picture.width);
    EXPECT_EQ(photo.height, one.picture.height);
  }
}

TEST_F(PhotoTest, KeepsAPanoramasMiddleUnsqueezedAndLiesOnWhite) {
  const Image picture = PictureOf(encodePng(Painted(600, 100, [](int x, int) {
    return x < 195 || x > 405 ? kRed : x < 300 ? kGreen : Color4{0, 0, 0, 0};
  })));
  for (const int x : {0, 740}) EXPECT_TRUE(IsNear(picture.colorAt(x, 300), kGreen, kJpegError));
  for (const int x : {796, 1535}) EXPECT_TRUE(IsNear(picture.colorAt(x, 300), kWhite, kJpegError));
}

TEST_F(PhotoTest, ShrinksFineDetailToItsAverage) {
  const Image stripes = Painted(1000, 2000, [](int x, int) { return x % 2 ? kWhite : Color4{0, 0, 0, 255}; });
  const Image picture = PictureOf(encodePng(stripes));
  for (int x = 100; x < 120; ++x) EXPECT_NEAR(picture.colorAt(x, 300).g, 128, kJpegError);
}

// Not every camera ends its file with the end marker. A file that stops inside the picture's data, or
// between the scans of a progressive one, is cut short all the same.
TEST_F(PhotoTest, IsWholeWithoutItsEndMarkerButNotWithoutItsData) {
  const Image stored = Painted(48, 32, [](int x, int y) {
    return Color4{uint8_t(x * 5), uint8_t(x * y), 90, 255};
  });
  const std::string oneScan = encodeJpeg(stored), progressive = ProgressiveJpeg(stored);
  constexpr size_t kEndMarker = 2;
  const auto shortOf = [](const std::string& file, size_t bytes) {
    return file.substr(0, file.size() - bytes);
  };
  for (const std::string& file : {oneScan, progressive}) {
    EXPECT_EQ(PictureOf(shortOf(file, kEndMarker)).pixels, PictureOf(file).pixels);
  }
  for (const std::string& file : {shortOf(oneScan, kEndMarker + 1), shortOf(progressive, kEndMarker + 1),
                                  progressive.substr(0, progressive.rfind("\xFF\xDA"))}) {
    EXPECT_EQ(RefusalOf(file), Photo::Refusal::CutShort);
  }
}

// The photo is read a row of blocks at a time and shrunk as it is read, however many pixels it has. A
// progressive one holds every coefficient until its last scan.
TEST_F(PhotoTest, ThePhonesLargestPhotoIsTakenUnlessItIsProgressive) {
  const Photo photo = Import(PhonesLargestPhoto(false));
  EXPECT_EQ(photo.width, 1024);
  EXPECT_EQ(photo.height, 768);
  EXPECT_TRUE(
      IsNear(engine::decodeImage(photo.picture)->colorAt(500, 400), {128, 128, 128, 255}, kJpegError));
  EXPECT_EQ(RefusalOf(PhonesLargestPhoto(true)), Photo::Refusal::TooManyPixels);
}

}  // namespace
