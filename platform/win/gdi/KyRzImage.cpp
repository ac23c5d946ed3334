// KyRzImage.cpp - the image library over the picture store and its writers.
#include "KyRzImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// Keeps one shared record of set-up state and registered modules, and turns the rows of a source
// into a picture file. A caller registers a writer module, makes the three set-up calls, builds a
// file description and then writes; the write checks all of this before it pulls the first row.
// Rows travel as red, green, blue and optional alpha, while the pixel store holds blue, green,
// red, alpha, so reader and writer both swap the outer colours. Module names only select table
// entries here.
struct RzModule {
  const char* name;
  KyPictureFormat format;
  bool writer;
};

const RzModule kRzModules[] = {
    {"rzbmprd80.dll", KyPictureFormat::Bmp, false},
    {"rzbmpwr80.dll", KyPictureFormat::Bmp, true},
    {"rzjfifrd80.dll", KyPictureFormat::Jpeg, false},
    {"rzjfifwr80.dll", KyPictureFormat::Jpeg, true},
    {"rzpngrd80.dll", KyPictureFormat::Png, false},
    {"rzpngwr80.dll", KyPictureFormat::Png, true},
    {"rztiffrd80.dll", KyPictureFormat::Tiff, false},
    {"rztiffwr80.dll", KyPictureFormat::Tiff, true},
};

struct RzFormatName {
  const char* name;
  KyPictureFormat format;
};

const RzFormatName kRzFormats[] = {
    {"PNG", KyPictureFormat::Png},
    {"JFIF", KyPictureFormat::Jpeg},
    {"BMP", KyPictureFormat::Bmp},
    {"TIFF", KyPictureFormat::Tiff},
};

struct RzLibrary {
  // Holds pointers into the constant module table, so registering a name twice inserts the same
  // pointer and the count stays the same.
  std::set<const RzModule*> modules;
  bool initialized = false;
  bool ioModule = false;
  unsigned rowBuffer = 0;
};

RzLibrary& rzLibrary()
{
  static RzLibrary library;
  return library;
}

void rzTrace(const std::string& text)
{
  std::fprintf(stderr, "image library: %s\n", text.c_str());
}

bool rzWriterRegistered(KyPictureFormat format)
{
  const auto& modules = rzLibrary().modules;
  return std::any_of(modules.begin(), modules.end(),
                     [format](const RzModule* m) { return m->writer && m->format == format; });
}

} // namespace

bool rzRegisterModule(const char* moduleName, int flags)
{
  if (!moduleName || flags != 1)
    return false;
  for (const RzModule& module : kRzModules)
    if (std::strcmp(module.name, moduleName) == 0) {
      rzLibrary().modules.insert(&module);
      return true;
    }
  rzTrace(std::string("no module ") + moduleName);
  return false;
}

int rzRegisteredModuleCount()
{
  return static_cast<int>(rzLibrary().modules.size());
}

bool rzInitialize(int options)
{
  if (options != 0)
    return false;
  rzLibrary().initialized = true;
  return true;
}

bool rzSetIoModule(const char* moduleName)
{
  if (!moduleName || std::strcmp(moduleName, "win32io") != 0)
    return false;
  rzLibrary().ioModule = true;
  return true;
}

bool rzSetRowBuffer(unsigned bytes, unsigned reserved1, unsigned reserved2)
{
  if (bytes == 0 || reserved1 != 0 || reserved2 != 0)
    return false;
  rzLibrary().rowBuffer = bytes;
  return true;
}

void rzTerminate()
{
  // Assigning a fresh record drops modules and set-up together, so writes are refused until both
  // are done again.
  rzLibrary() = {};
}

void RzImgRep::clear()
{
  std::fill(mPixels.bgra.begin(), mPixels.bgra.end(), std::uint8_t(0));
}

std::unique_ptr<RzImgRep> rzImgRepConstructor2(int width, int height, int channels,
                                               RzColorSpace space)
{
  std::unique_ptr<RzImgRep> image(new RzImgRep);
  if ((channels != 3 && channels != 4) || space != csRgb || !image->mPixels.resize(width, height))
    return nullptr;
  image->mChannels = channels;
  return image;
}

bool RzImgRepReader::processRow(std::uint8_t* row)
{
  if (mNext >= mImage.height())
    return false;
  const int n = mImage.channels();
  for (int x = 0; x < mImage.width(); ++x) {
    const std::uint8_t* in = mImage.pixels().at(x, mNext);
    std::uint8_t* out = row + std::size_t(x) * n;
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    // A 3-channel row has no alpha byte: for the last pixel, writing one would run past the row's
    // end.
    if (n == 4)
      out[3] = in[3];
  }
  // The position only moves forward, so a reader gives its image once; a second pass needs a new
  // reader.
  ++mNext;
  return true;
}

const std::uint8_t* RzFilter::nextInputRow()
{
  // The buffer is reused, so the returned row holds only until the next call.
  mRow.resize(std::size_t(mInput.width()) * mInput.channels());
  return mInput.processRow(mRow.data()) ? mRow.data() : nullptr;
}

std::unique_ptr<RzFileDesc> rzFileDescConstructor2(const char* fileName, const char* formatName,
                                                   int mode)
{
  std::unique_ptr<RzFileDesc> file(new RzFileDesc);
  const RzFormatName* format = formatName
                                   ? std::find_if(std::begin(kRzFormats), std::end(kRzFormats),
                                                  [formatName](const RzFormatName& f) {
                                                    return std::strcmp(f.name, formatName) == 0;
                                                  })
                                   : std::end(kRzFormats);
  // A refused description is still returned, with its valid flag left false; callers must test
  // that flag, not the pointer.
  if (!fileName || !*fileName || format == std::end(kRzFormats) || mode != 1) {
    rzTrace(std::string("no file of format ") + (formatName ? formatName : "(none)") + " to write");
    return file;
  }
  file->mFileName = fileName;
  file->mFormat = format->format;
  file->mValid = true;
  return file;
}

bool rzWrite(RzFileDesc& file, RzSource& source)
{
  RzLibrary& library = rzLibrary();
  // The row buffer size is only tested for being set; the working row below is sized from the
  // source instead.
  if (!file.valid() || !library.initialized || !library.ioModule || library.rowBuffer == 0) {
    rzTrace("written before it was set up, or to no file");
    return false;
  }
  if (!rzWriterRegistered(file.format())) {
    rzTrace("no writer module registered for " + file.fileName());
    return false;
  }
  const int channels = source.channels();
  KyPicturePixels pixels;
  if ((channels != 3 && channels != 4) || !pixels.resize(source.width(), source.height()))
    return false;
  // One row in the source's own layout: 100 pixels of 3 channels take 300 bytes.
  std::vector<std::uint8_t> row(std::size_t(pixels.width) * channels);
  for (int y = 0; y < pixels.height; ++y) {
    // All rows are gathered before the file is written, so a source that ends early fails without
    // reaching the file writer.
    if (!source.processRow(row.data())) {
      rzTrace("the source ended early");
      return false;
    }
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint8_t* in = &row[std::size_t(x) * channels];
      std::uint8_t* out = pixels.at(x, y);
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      // Sources without alpha become fully opaque.
      out[3] = channels == 4 ? in[3] : 0xFF;
    }
  }
  // The channel count goes along because the store has four bytes a pixel either way.
  return kyPictureWriteFile(file.fileName(), pixels, file.format(), channels) ==
         KyPictureError::None;
}
