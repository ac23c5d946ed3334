// QorStreamShell.h - shell face lists as streams take them: building,
// counting and checking them, and turning them for mirrored drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "KyGiData.h"

/// Write a face's count and vertex indices at the running index and move past them.
void qorAppendTriangle(std::vector<std::int32_t>& faceList, std::uint32_t& index, std::int32_t a,
                       std::int32_t b, std::int32_t c);
void qorAppendQuad(std::vector<std::int32_t>& faceList, std::uint32_t& index, std::int32_t a,
                   std::int32_t b, std::int32_t c, std::int32_t d);

/// Edges (the sum of all |n|) and faces (entries, holes included) of a face
/// list; a list running past its size counts only what it holds whole.
void qorCountShellFaces(std::uint32_t faceListSize, const std::int32_t* faceList,
                        std::uint32_t& edgeCount, std::uint32_t& faceCount);
/// A face list that stays within its size, has no empty face and names only
/// vertices below the count. A damaged drawing may hold anything.
bool qorIsShellValid(std::uint32_t vertexCount, std::uint32_t faceListSize,
                     const std::int32_t* faceList);

/// A face list with every face's vertices taken backwards, and the edge
/// visibility carried along to the reversed edges.
class QorShellMirror {
public:
  QorShellMirror(std::uint32_t faceListSize, const std::int32_t* faceList,
                 const KyGiEdgeData* edgeData);
  const std::int32_t* faceList() const { return mFaces.data(); }
  /// Null when the shell came without edge visibility.
  const KyGiEdgeData* edgeData() const { return mHasEdges ? &mEdges : nullptr; }

private:
  std::vector<std::int32_t> mFaces;
  std::vector<std::uint8_t> mVisibility;
  KyGiEdgeData mEdges;
  bool mHasEdges = false;
};
