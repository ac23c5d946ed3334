// QorStreamShell.cpp - shell face lists: building, counting, checking, mirroring.
#include "QorStreamShell.h"

#include <cstdlib>

// Builds, counts, checks and reverses face lists, in which each face is a count n followed by |n|
// vertex indices. The append functions write at a running index kept by the caller, while the
// other code steps from face to face by |n| + 1. Counting and checking stop at a broken entry, but
// QorShellMirror has no such test and needs a list that qorIsShellValid accepts.
void qorAppendTriangle(std::vector<std::int32_t>& faceList, std::uint32_t& index, std::int32_t a,
                       std::int32_t b, std::int32_t c)
{
  if (faceList.size() < index + 4)
    faceList.resize(index + 4);
  for (std::int32_t value : {3, a, b, c})
    faceList[index++] = value;
}

void qorAppendQuad(std::vector<std::int32_t>& faceList, std::uint32_t& index, std::int32_t a,
                   std::int32_t b, std::int32_t c, std::int32_t d)
{
  // The list only grows: a quad at index 4 needs 9 entries, and a longer list keeps its size.
  if (faceList.size() < index + 5)
    faceList.resize(index + 5);
  for (std::int32_t value : {4, a, b, c, d})
    faceList[index++] = value;
}

void qorCountShellFaces(std::uint32_t faceListSize, const std::int32_t* faceList,
                        std::uint32_t& edgeCount, std::uint32_t& faceCount)
{
  edgeCount = faceCount = 0;
  if (!faceList)
    return;
  for (std::uint32_t i = 0; i < faceListSize;) {
    const std::uint32_t n = std::uint32_t(std::labs(long(faceList[i])));
    // Summed in 64 bits, so a huge count can't wrap round and pass.
    if (n == 0 || std::uint64_t(i) + 1 + n > faceListSize)
      return;
    // The list 4,0,1,2,3,-3,4,5,6 gives 7 edges and 2 faces.
    edgeCount += n;
    ++faceCount;
    i += n + 1;
  }
}

bool qorIsShellValid(std::uint32_t vertexCount, std::uint32_t faceListSize,
                     const std::int32_t* faceList)
{
  if (!faceList || faceListSize == 0)
    return false;
  for (std::uint32_t i = 0; i < faceListSize;) {
    const std::uint32_t n = std::uint32_t(std::labs(long(faceList[i])));
    if (n == 0 || std::uint64_t(i) + 1 + n > faceListSize)
      return false;
    // Negative indices are refused before the cast, which would turn them into large numbers.
    for (std::uint32_t k = 1; k <= n; ++k)
      if (faceList[i + k] < 0 || std::uint32_t(faceList[i + k]) >= vertexCount)
        return false;
    i += n + 1;
  }
  return true;
}

QorShellMirror::QorShellMirror(std::uint32_t faceListSize, const std::int32_t* faceList,
                               const KyGiEdgeData* edgeData)
    : mFaces(faceList, faceList + faceListSize)
{
  const std::uint8_t* given = edgeData ? edgeData->visibility() : nullptr;
  mHasEdges = given != nullptr;
  std::uint32_t edge = 0;
  // The count keeps its sign, as only the vertices are rewritten. Face a,b,c,d becomes d,c,b,a,
  // and its edge flags ab,bc,cd,da become cd,bc,ab,da.
  for (std::uint32_t i = 0; i < faceListSize;) {
    const std::uint32_t n = std::uint32_t(std::labs(long(faceList[i])));
    // Vertex k of the reversed face is the old vertex n-1-k; edge k runs
    // between them, so it is the old edge n-2-k, and the closing edge stays.
    for (std::uint32_t k = 0; k < n; ++k)
      mFaces[i + 1 + k] = faceList[i + n - k];
    if (given) {
      for (std::uint32_t k = 0; k + 1 < n; ++k)
        mVisibility.push_back(given[edge + n - 2 - k]);
      mVisibility.push_back(given[edge + n - 1]);
    }
    edge += n;
    i += n + 1;
  }
  // The address is taken after the last push_back, since growth may move the buffer.
  mEdges.setVisibility(mVisibility.data());
}
