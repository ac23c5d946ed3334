// QorFuzzReplay.cpp - runs a fuzz target without libFuzzer: each file of the
// corpus folders as it is, cut at every length, and with single bits flipped,
// so damaged input is covered by every test run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::vector<std::uint8_t>& bytes)
{
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  for (std::size_t length = 0; length < bytes.size(); ++length)
    LLVMFuzzerTestOneInput(bytes.data(), length);
  // One bit flipped in every byte, the bit turning from byte to byte, damages
  // every field; flipping all eight of every byte read the whole file eight
  // times as often for little more. A stride bounds the runs of a large file.
  const std::size_t stride = bytes.size() / 8192 + 1;
  std::vector<std::uint8_t> flipped = bytes;
  for (std::size_t i = 0; i < flipped.size(); i += stride) {
    const auto bit = static_cast<std::uint8_t>(1u << (i / stride % 8));
    flipped[i] ^= bit;
    LLVMFuzzerTestOneInput(flipped.data(), flipped.size());
    flipped[i] ^= bit;
  }
}

void replayFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  replay({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  // A report that stops the program follows the diagnostics of the files before.
  std::fflush(stderr);
}

// The readers write a diagnostic for each damaged line they meet, hundreds of
// thousands in a replay, and the error stream wrote each piece of each alone:
// most of a replay went to those writes. Buffered, the text is the same.
void bufferDiagnostics()
{
  static char buffer[1 << 16];
  std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
  std::cerr.unsetf(std::ios::unitbuf);
}

} // namespace

// Each argument is a corpus file or a folder of them.
int main(int argc, char** argv)
{
  bufferDiagnostics();
  std::size_t files = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::filesystem::is_regular_file(argv[i])) {
      replayFile(argv[i]);
      ++files;
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
      if (!entry.is_regular_file())
        continue;
      replayFile(entry.path());
      ++files;
    }
  }
  std::printf("replayed %zu corpus files\n", files);
  return files == 0 ? 1 : 0;
}
