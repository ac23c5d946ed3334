// KyGiDisplayList.h - what this host keeps of a drawing pass: per drawn
// entity, its primitives with the model transform, traits and clip stack in
// force, and a canonical text dump of them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "KyGiData.h"

/// The traits in force for one primitive.
struct KyGiTraitsState {
  /// Colour method and value as the host's 32-bit entity colour.
  KyCmEntityColor color{std::uint32_t(KyCm::kByLayer) << 24};
  KyDbObjectId layer;
  KyDbObjectId linetype;
  std::intptr_t marker = 0;
  KyGiFillType fill = kKyGiFillNever;
  std::int16_t lineWeight = KyDb::kLnWtByLayer;
  double linetypeScale = 1.0;
  double thickness = 0.0;
  KyDb::PlotStyleNameType plotStyleType = KyDb::kPlotStyleNameByLayer;
  KyDbObjectId plotStyle;
  KyDbObjectId material;
  /// How the material's map is laid on what is drawn; none unless set.
  std::optional<KyGiMapper> mapper;
  bool operator==(const KyGiTraitsState&) const = default;
};

enum class KyGiPrimitiveKind : std::uint8_t {
  kPolyline = 1,
  kPolygon = 2,
  kCircle = 3,
  kArc = 4,
  kMesh = 5,
  kShell = 6,
  kText = 7,
  kXline = 8,
  kRay = 9,
  kPolylineDc = 10, ///< in display coordinates: pixels, y down
  kPolygonDc = 11,
};

/// One primitive in model coordinates. Which fields matter depends on the kind:
/// polyline, polygon, xline, ray: points; circle and arc: center, radius,
/// normal, start vector and sweep, arc type; mesh: rows, columns, points;
/// shell: points and face list; text: points[0] the position, normal,
/// direction, height, width factor, oblique and the message.
struct KyGiPrimitive {
  KyGiPrimitiveKind kind = KyGiPrimitiveKind::kPolyline;
  std::vector<KyGePoint3d> points;
  std::vector<std::int32_t> faceList;
  /// Edge visibility of meshes and shells (empty: all visible).
  std::vector<std::uint8_t> edgeVisibility;
  /// Face colour indices of meshes and shells (empty: the traits' colour).
  std::vector<std::int16_t> faceColors;
  /// Normals at the vertices of meshes and shells, one a point (empty: none
  /// given, smooth shading makes its own).
  std::vector<KyGeVector3d> vertexNormals;
  KyGePoint3d center;
  KyGeVector3d normal{0, 0, 1};
  KyGeVector3d direction{1, 0, 0};
  double radius = 0.0;
  double sweep = 0.0;
  KyGiArcType arcType = kKyGiArcSimple;
  std::uint32_t rows = 0, columns = 0;
  double height = 0.0, widthFactor = 1.0, oblique = 0.0;
  std::string text;
  /// Model to world.
  KyGeMatrix3d transform;
  KyGiTraitsState traits;
  /// Indices into the list's clip boundaries, outermost first.
  std::vector<std::uint32_t> clips;
};

/// A clip boundary and the model transform it was pushed under.
struct KyGiClip {
  KyGiClipBoundary boundary;
  KyGeMatrix3d transform;
};

/// The primitives of one drawn entity (or drawable), in drawing order.
struct KyGiDisplayList {
  KyDbObjectId entity;
  std::vector<KyGiPrimitive> primitives;
  std::vector<KyGiClip> clips;
};

/// Takes primitives one at a time as they are drawn, where a display list
/// would keep them all.
class KyGiPrimitiveSink {
public:
  virtual ~KyGiPrimitiveSink() = default;
  /// The primitive and the list of its entity (for its clips); both only
  /// for the length of the call.
  virtual void take(const KyGiPrimitive& primitive, const KyGiDisplayList& list) = 0;
};

/// One line per primitive, values rounded to six decimals, ids as handles:
/// the form golden tests compare.
std::string kygiDumpDisplayList(const KyGiDisplayList& list);
