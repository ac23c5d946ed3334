// KyRzImage.h - the image library the viewers export pictures through: images
// in memory, sources that hand their rows on one at a time (readers over
// images and filters over other sources), and file descriptions that a
// source is written through. Reader and writer modules are registered by
// name; a format is written only when its writer module is.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyWinImageFile.h"

enum RzColorSpace { csRgb = 1 };

/// Registers one of the library's modules: the readers and writers
/// "rzbmprd80.dll", "rzbmpwr80.dll", "rzjfifrd80.dll", "rzjfifwr80.dll",
/// "rzpngrd80.dll", "rzpngwr80.dll", "rztiffrd80.dll", "rztiffwr80.dll".
/// Registering one again changes nothing. False for another name or a flag
/// other than 1 (load now).
bool rzRegisterModule(const char* moduleName, int flags);
/// The modules registered, each once.
int rzRegisteredModuleCount();

/// The three set-up calls, made before each use: the library itself (options
/// 0), its input-output module (only "win32io", plain files, is known), and
/// its row buffer in bytes with two reserved values that must be 0. Each
/// answers false for a value it does not know, and changes nothing then.
bool rzInitialize(int options);
bool rzSetIoModule(const char* moduleName);
bool rzSetRowBuffer(unsigned bytes, unsigned reserved1, unsigned reserved2);
/// Forgets the set-up and the registered modules.
void rzTerminate();

/// An image of a size with 3 or 4 channels: red, green, blue and alpha.
class RzImgRep {
public:
  int width() const { return mPixels.width; }
  int height() const { return mPixels.height; }
  int channels() const { return mChannels; }
  RzColorSpace colorSpace() const { return csRgb; }
  /// Every channel of every pixel 0.
  void clear();
  /// Row y as the pixel store keeps it: blue, green, red, alpha, 4 bytes a
  /// pixel whatever the channels (a 3-channel image ignores the alpha byte),
  /// so a snapshot of a drawing surface copies straight in.
  std::uint8_t* row(int y) { return mPixels.at(0, y); }
  const KyPicturePixels& pixels() const { return mPixels; }

private:
  friend std::unique_ptr<RzImgRep> rzImgRepConstructor2(int, int, int, RzColorSpace);
  RzImgRep() = default;
  KyPicturePixels mPixels;
  int mChannels = 0;
};

/// A new, cleared image; null for a size beyond 1 to 8192 a side, a channel
/// count other than 3 or 4 or another colour space.
std::unique_ptr<RzImgRep> rzImgRepConstructor2(int width, int height, int channels,
                                               RzColorSpace space);

/// Rows handed on top to bottom, `channels` bytes a pixel in red, green,
/// blue (, alpha) order.
class RzSource {
public:
  virtual ~RzSource() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual int channels() const = 0;
  /// Fills the next row; false after the last.
  virtual bool processRow(std::uint8_t* row) = 0;
};

/// A source over an image, which must outlive it.
class RzImgRepReader : public RzSource {
public:
  explicit RzImgRepReader(const RzImgRep& image) : mImage(image) {}
  int width() const override { return mImage.width(); }
  int height() const override { return mImage.height(); }
  int channels() const override { return mImage.channels(); }
  bool processRow(std::uint8_t* row) override;

private:
  const RzImgRep& mImage;
  int mNext = 0;
};

/// A source made from one input source (which must outlive it), of the
/// input's size.
class RzFilter : public RzSource {
public:
  explicit RzFilter(RzSource& input) : mInput(input) {}
  int width() const override { return mInput.width(); }
  int height() const override { return mInput.height(); }

protected:
  /// The input's next row, `mInput.channels()` bytes a pixel; null after the last.
  const std::uint8_t* nextInputRow();
  RzSource& mInput;

private:
  std::vector<std::uint8_t> mRow;
};

/// Where a source is written: a file name and a format name ("PNG", "JFIF",
/// "BMP", "TIFF").
class RzFileDesc {
public:
  /// Known format, a file name and mode 1 (writing).
  bool valid() const { return mValid; }
  const std::string& fileName() const { return mFileName; }
  KyPictureFormat format() const { return mFormat; }

private:
  friend std::unique_ptr<RzFileDesc> rzFileDescConstructor2(const char*, const char*, int);
  RzFileDesc() = default;
  std::string mFileName;
  KyPictureFormat mFormat = KyPictureFormat::Png;
  bool mValid = false;
};

/// A description, valid or not (then the trace says why); never null.
std::unique_ptr<RzFileDesc> rzFileDescConstructor2(const char* fileName, const char* formatName,
                                                   int mode);

/// Writes every row of the source into the file; true when the whole file
/// was written. The library must be set up and the format's writer module
/// registered; a source of 4 channels keeps its alpha where the format has
/// it. A file that can't be finished is not left behind.
bool rzWrite(RzFileDesc& file, RzSource& source);
