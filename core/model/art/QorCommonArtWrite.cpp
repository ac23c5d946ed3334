// QorCommonArtWrite.cpp - writes the shared pictures into a folder:
//   QorCommonArtWrite resources/ui/QorCore40/enu
#include <cstdio>

#include "QorCommonArt.h"

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!qorCommonArtWrite(argv[1])) {
    std::fprintf(stderr, "%s: could not write every picture\n", argv[1]);
    return 1;
  }
  return 0;
}
