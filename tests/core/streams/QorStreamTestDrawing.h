// QorStreamTestDrawing.h - what the stream tests draw with: a drawing with
// two coloured layers, and a sink that records what reaches its primitives.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "QorStreamKymo.h"

/// Registers the object library's classes and texts once.
void qorStreamTestSetUp();

/// A drawing with layers "L1" (colour 1, lineweight 25) and "L2" (colour 2).
struct QorStreamTestDrawing {
  QorStreamTestDrawing();
  KyDbObjectId addLayer(const std::string& name, std::uint16_t color, int lineWeight);
  KyDbObjectId addBlock(const std::string& name);
  KyDbObjectId append(KyDbObjectId block, std::unique_ptr<KyDbEntity> entity);

  KyDbDatabase db;
  KyDbObjectId l1, l2;
};

/// The shape font "txt" on the support path while it lives: "I" a stroke one
/// unit up (the pen then moves one unit right), "O" a circle of radius one.
class QorStreamTestFont {
public:
  QorStreamTestFont();
  ~QorStreamTestFont();
  QorStreamTestFont(const QorStreamTestFont&) = delete;
  QorStreamTestFont& operator=(const QorStreamTestFont&) = delete;

private:
  std::filesystem::path mFolder;
};

/// A sink that keeps its lines and the calls that reached the other primitives.
class QorRecordingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  struct Line {
    KyGePoint3d from, to;
    bool familyGeometry;
    std::intptr_t marker;
  };
  struct Polyline {
    std::vector<KyGePoint3d> points;
    bool closed;
    int kind;
  };
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.push_back({from, to, familyGeometry(), currentSelectionMarker()});
  }
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override
  {
    polylines.push_back({std::vector<KyGePoint3d>(points, points + count), closed, kind});
    QorStreamKymo::polylinePrimitive(points, count, closed, kind, normal);
  }
  void meshPrimitive(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                     const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                     const KyGiVertexData* vertexData) override
  {
    meshes.push_back({rows, columns});
    QorStreamKymo::meshPrimitive(rows, columns, points, edgeData, faceData, vertexData);
  }
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override
  {
    ++shellCount;
    shellFaces.assign(faceList, faceList + faceListSize);
    // One flag an edge: every face's count of vertices, past its count entry.
    std::size_t edges = 0;
    for (std::uint32_t i = 0; i < faceListSize; i += std::uint32_t(std::abs(faceList[i])) + 1)
      edges += std::size_t(std::abs(faceList[i]));
    const std::uint8_t* flags = edgeData ? edgeData->visibility() : nullptr;
    shellEdges.assign(flags, flags ? flags + edges : flags);
    QorStreamKymo::shellPrimitive(vertexCount, points, faceListSize, faceList, edgeData, faceData,
                                  vertexData);
  }
  void plinePrimitive(const KyDbPolyline& polyline, std::uint32_t from,
                      std::uint32_t count) override
  {
    plines.push_back({from, count});
    QorStreamKymo::plinePrimitive(polyline, from, count);
  }

  void textPrimitive(const KyGePoint3d& position, const KyGeVector3d& normal,
                     const KyGeVector3d& direction, const char* message, std::int32_t length,
                     bool raw, const KyGiTextStyle& style) override
  {
    texts.push_back(length < 0 ? std::string(message) : std::string(message, std::size_t(length)));
    QorStreamKymo::textPrimitive(position, normal, direction, message, length, raw, style);
  }

  std::vector<Line> lines;
  std::vector<Polyline> polylines;
  std::vector<std::string> texts;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> meshes;
  std::size_t shellCount = 0;
  std::vector<std::int32_t> shellFaces;
  std::vector<std::uint8_t> shellEdges;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> plines;
};

/// What the command line showed while it lived.
class QorStreamPrinted {
public:
  QorStreamPrinted()
  {
    mPrevious = kyutSetOutputSink([this](std::string_view text) { mText += text; });
  }
  ~QorStreamPrinted() { kyutSetOutputSink(mPrevious); }
  const std::string& text() const { return mText; }

private:
  std::string mText;
  KyutSink mPrevious;
};
