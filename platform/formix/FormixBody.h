// FormixBody.h - a faceted boundary-represented solid: circular lists of
// faces, vertices, surfaces and curves, half-edges paired across faces.
#pragma once
#include "FormixEntity.h"
#include "FormixParts.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "FormixValues.h"

#include <cstdio>
#include <memory>
#include <span>
#include <vector>

namespace Formix {

class OutputPolylineCallback;
class OutputTriangleCallback;
class SaveRestoreCallback;

/// A solid, null (no faces) by default. Copies are deep; the link to the next
/// body of a chain is not owned and not copied. Every failing operation throws
/// an ErrorCode and leaves the body as it was.
class Body : public Entity {
public:
  /// Where a point lies, as answered by contains.
  enum Location { kOutside = 1, kOnEdge = 2, kOnFace = 3, kInside = 4 };

  Body();
  ~Body();
  Body(const Body& other);
  Body& operator=(const Body& other);
  Body(Body&& other) noexcept;
  Body& operator=(Body&& other) noexcept;

  /// A deep copy keeping tags, flags, attributes, colours, surfaces and curves.
  Body copy() const { return *this; }
  /// With empty true the body becomes null; false keeps it as it is.
  void init(bool empty);

  bool isNull() const { return mFaces.empty(); }
  /// Level 0 checks the links and partners; higher levels also planarity.
  bool isValid(int level = 0) const;
  /// A negated body stands for the space outside its shell.
  bool isNegated() const { return mNegated; }
  void negate() { mNegated = !mNegated; }

  Body* next() const { return mNextBody; }
  void setNext(Body* body) { mNextBody = body; }

  Face* faceList() const { return first(mFaces); }
  Vertex* vertexList() const { return first(mVertices); }
  Surface* surfaceList() const { return first(mSurfaces); }
  Curve* curveList() const { return first(mCurves); }
  int faceCount() const { return static_cast<int>(mFaces.size()); }
  /// Half-edges over all face loops.
  int edgeCount() const { return static_cast<int>(mEdges.size()); }
  int vertexCount() const { return static_cast<int>(mVertices.size()); }
  int surfaceCount() const { return static_cast<int>(mSurfaces.size()); }
  int curveCount() const { return static_cast<int>(mCurves.size()); }
  /// Colours every face and edge.
  void setColor(int color);

  /// Enclosed volume of the shell (positive also for a negated body).
  double volume() const;
  /// Surface area, volume, centroid, moments of inertia about axes through the
  /// centroid (x, y, z) and products of inertia about it (xy, yz, zx), for unit density.
  void massProperties(double& area, double& volume, Point3d& centroid, Vector3d& moments,
                      Vector3d& products) const;
  /// Bounds of the vertices; null for a null body.
  Interval3d interval() const;
  /// Locates p within the absolute tolerance; entity is the edge or face hit, else null.
  Location contains(const Point3d& p, Entity*& entity) const;

  /// How two bodies meet, as answered by interfere.
  enum Interference { kNoInterference = 0, kBoundariesMeet = 1, kOneHoldsTheOther = 2 };
  /// Whether the bodies share any point: their boundaries meet (touching
  /// exactly counts), or one lies wholly inside the other. Negated bodies
  /// throw eInputBodiesMustNotBeNegated.
  int interfere(const Body& other) const;
  /// Where the pieces of a segment lie, as answered by classifyLineSegment.
  enum SegmentLocation { kSegmentOutside = 0, kSegmentOnBoundary = 1, kSegmentInside = 2 };
  /// Cuts the segment where it crosses the boundary: points runs from start
  /// through each crossing to end, and locations holds one code per piece
  /// (points.size() - 1 of them), neighbouring pieces never alike.
  void classifyLineSegment(const Point3d& start, const Point3d& end, std::vector<Point3d>& points,
                           std::vector<int>& locations) const;
  /// The loops where the plane cuts the body, their points one after the
  /// other in points: each outer loop (counter-clockwise about the plane's
  /// normal, a positive count in loops) followed by its holes (clockwise,
  /// negative counts). Faces lying in the plane count as cut.
  void slice(const Plane& plane, std::vector<Point3d>& points, std::vector<int>& loops) const;
  /// Takes the shell holding face (the first face's when null) out of this
  /// body into a new body, with its faces' data. A shell facing inward (a
  /// cavity) comes back facing outward and negated. A face of another body
  /// throws eBadInput.
  Body extractShell(const Face* face = nullptr);
  /// The smallest convex body holding this one; faces in one plane are one face.
  Body convexHull() const;
  /// The convex hull of the points; throws eAtLeast4NonCoplanarPointsRequired
  /// when they span no volume.
  static Body convexHull(const Point3d* points, int count);
  /// The sharp edges of the body as chains of modeller edges (one half of each
  /// pair, in a row along one face between the same two faces, in line) and
  /// the vertices that end them; each list is filled only when asked for.
  void getPhysicalEdgesAndVertices(std::vector<std::vector<Edge*>>& edges,
                                   std::vector<Vertex*>& vertices, bool wantEdges,
                                   bool wantVertices) const;

  /// Throws eBadTransform for a singular transform. Mirroring keeps normals outward.
  void transform(const Transf3d& t);
  void translate(const Vector3d& v);
  /// Scales each axis about the origin; throws eScaleFactorMustBePositive.
  void scale(double sx, double sy, double sz);

  /// Primitives; each returns a new closed body with outward normals.
  /// Negative sizes extend from the corner the other way; zero ones throw.
  static Body box(const Point3d& corner, const Vector3d& size);
  /// approx facets about the axis line, from its point to its point + vector.
  static Body cylinder(const Line3d& axis, double radius, int approx);
  static Body cone(const Line3d& axis, double baseRadius, double topRadius, int approx);
  /// approx facets around the z axis and approx / 2 bands (at least 2) from pole to pole.
  static Body sphere(const Point3d& centre, double radius, int approx);
  /// A polygon (data may be null, or hold null entries) joined to an apex;
  /// normal only tells which way the polygon faces.
  static Body pyramid(const Point3d* points, const PolygonVertexData* const* data, int count,
                      const Vector3d& normal, const Point3d& apex);
  /// The polygon turned about an axis in its plane that does not meet it,
  /// by angle radians (right-handed about the axis vector; 2 pi or more,
  /// such as 10.0, is a full turn) in steps of a full turn's approx facets.
  /// Facets keep the surface each profile edge sweeps.
  static Body axisRevolution(const Point3d* points, const PolygonVertexData* const* data, int count,
                             const Vector3d& normal, const Line3d& axis, double angle, int approx);
  /// As axisRevolution about the line through the polygon's first and last
  /// points, the edge between which lies on the axis and is not swept.
  static Body endpointRevolution(const Point3d* points, const PolygonVertexData* const* data,
                                 int count, const Vector3d& normal, double angle, int approx);
  /// The polygon swept along the extrusion vector, oriented by normal whatever its winding.
  static Body extrusion(const Point3d* points, const PolygonVertexData* const* data, int count,
                        const Vector3d& normal, const Vector3d& extrusion);
  /// The face of startProfile (a body of one face without holes, in a plane
  /// through the first path point) swept along the path of count points
  /// (data as for polygons: arcs faceted, edges of one kind-4 record making
  /// one smooth surface). The section keeps its place towards the path,
  /// turning with it at each corner, where the plane halving the corner cuts
  /// it; over the path's length it morphs into endProfile's face (in a plane
  /// through the last point, its normal turned to the path as the start's;
  /// null: the start carried along), scaled by up to scale and turned about
  /// the path by up to twist radians about fixedPoint (kNull: the first path
  /// point). Vertices pair up by index, or by the map's pairs, which must
  /// run round both loops once. A closed path runs back to its first point
  /// and takes the start profile alone. The body must not fold over; with
  /// checkIntersections it must not cross itself anywhere either
  /// (eExtrusionBodyLooksSelfIntersecting).
  static Body extrusionAlongPath(const Body& startProfile, const Body& endProfile,
                                 const Point3d* path, const PolygonVertexData* const* pathData,
                                 int count, bool closed, bool checkIntersections,
                                 const Point3d& fixedPoint, double scale, double twist,
                                 const MorphingMap& map);

  /// Joins faces made from point loops into shells. With weld, vertices
  /// within gEpsAbs become one; with split, an edge passing through a vertex
  /// of another unpartnered edge is split there; with orient, faces turn to
  /// agree with their neighbours and each shell to face outward. Then edges
  /// running the other way between the same vertices become partners.
  void stitchFaces(bool weld, bool split, bool orient);
  /// Takes over a surface or curve (a copy of another body's, say) for this
  /// body's faces and edges; the lists show it after the next stitching.
  Surface* adoptSurface(std::unique_ptr<Surface> surface) { return addSurface(std::move(surface)); }
  Curve* adoptCurve(std::unique_ptr<Curve> curve) { return addCurve(std::move(curve)); }
  /// Flags both halves of every bridge (partners in one face) with
  /// Edge::kBridgeFlag and Edge::kBridgeMarkFlag and every approximating edge
  /// with Edge::kApproxFlag, clearing them on all other edges.
  void setAEFAndBEFFlags();
  /// Merges neighbouring faces of one plane, attribute, colour and surface
  /// into one face, bridging its holes, and drops vertices left between two
  /// collinear edges.
  void mergeCoplanarEntities();
  /// Hands every face out in pieces, as Face::triangulate does.
  void triangulate(OutputTriangleCallback& callback, int type, bool strips = false) const;

  /// What hideDisplay hands out: type 0 the visible pieces, 1 the hidden
  /// ones too (another type throws eBadInput). With smoothEdges every edge
  /// between facets of one smooth surface goes out, else only those on the
  /// surface's outline in the view. With join, pieces running on from edge
  /// to edge with one visibility make one polyline, where no third meets them.
  void setHiddenLineParams(int type, bool smoothEdges, bool join);
  /// The edges of the body (with withNext also of the bodies linked after
  /// it, all hiding one another), bridges left out, cut where faces nearer
  /// the viewer of the view (Transf3d::projection) hide them, the pieces
  /// handed to the callback. A piece shorter than improvement tolerances
  /// (at least one), or too short to see in any picture, takes its
  /// neighbour's visibility. Throws
  /// eViewPointLiesInsideScene when a perspective camera does not have every
  /// vertex in front of it, and eBadInput for a negative improvement.
  void hideDisplay(const Transf3d& view, OutputPolylineCallback& callback, bool withNext,
                   int improvement) const;

  /// The bodies as one: their shells side by side, and where two of them
  /// meet in one face each (the same corners within gEpsAbs, turned the other
  /// way) both faces go and the solid runs on through, as a union would make
  /// it at a fraction of the cost. Bodies that meet otherwise stay shells of
  /// their own; a negated body counts as its shell.
  static Body glue(const std::vector<Body>& parts);

  /// Booleans; faces of the result keep the attribute, colour, tag, surface
  /// and curves of the one face they came from, this body's where faces of both
  /// overlap. Negated bodies stand for their complements. A result that cannot
  /// be a manifold solid throws eBadBodyGeometry and leaves this body unchanged.
  Body& operator+=(const Body& other);
  Body& operator-=(const Body& other);
  Body& operator*=(const Body& other);
  Body operator+(const Body& other) const;
  Body operator-(const Body& other) const;
  Body operator*(const Body& other) const;
  /// The union of the operands, null ones left out, tagged and flagged as
  /// the first. Operands whose boxes lie apart are joined without a boolean
  /// and the groups so made united in a balanced merge, so that uniting n
  /// operands costs a few corefinements instead of n - 1; where faces of
  /// operands in different groups overlap in one plane, the earlier group's
  /// face stays. Throws as operator+= does, the operands left as they are.
  static Body unionOf(std::span<const Body* const> operands);
  enum BoolOperType { kUnion = 0, kSubtraction = 1, kIntersection = 2 };
  /// The boolean of the type in place; another type throws eBadInput.
  void boolOper(const Body& other, int type);
  /// Cuts away the part on the side the plane's normal points to.
  Body& operator-=(const Plane& plane);
  /// Keeps the part behind the plane, capped by faces lying in it.
  void section(const Plane& plane);

  /// The canonical byte image (see FormixStorage.cpp); restoring replaces the
  /// body and throws eRestoreError or eBadDataRestored for a damaged image.
  void save(SaveRestoreCallback& out) const;
  void restore(SaveRestoreCallback& in);
  void save(std::FILE* file) const;
  void restore(std::FILE* file);
  /// With text true, the same content as readable text lines (see
  /// FormixStorage.cpp), which a file opened in text mode carries; a
  /// damaged text throws eRestoreError and leaves the body as it was.
  void save(SaveRestoreCallback& out, bool text) const;
  void restore(SaveRestoreCallback& in, bool text);
  void save(std::FILE* file, bool text) const;
  void restore(std::FILE* file, bool text);

private:
  friend class BodyBuilder;
  /// The box tree of the faces, made when a query first needs it.
  struct Index;
  friend class BodyImage;
  friend class ShellBuilder;

  template <class Items>
  static auto first(const Items& items) -> decltype(std::to_address(items.front()))
  {
    return items.empty() ? nullptr : std::to_address(items.front());
  }

  Vertex* addVertex(const Point3d& p);
  /// A face looping over the vertices, with each edge's curve (or none).
  Face* addFace(std::span<Vertex* const> loop, std::span<Curve* const> curves = {},
                std::unique_ptr<Face> face = nullptr);
  Surface* addSurface(std::unique_ptr<Surface> surface);
  Curve* addCurve(std::unique_ptr<Curve> curve);
  /// Partners every edge with the one running the other way between the same
  /// vertices; throws eBadBodyGeometry unless each finds exactly one.
  void pairPartners();
  /// Links the circular lists and computes the face planes.
  void relink();
  void computePlanes();
  /// Reverses every loop: the shell then faces the other way.
  void flipOrientation();
  /// The Newell plane of the face's loop; throws eBadBodyGeometry without area.
  static void computePlane(Face& face);
  /// Finishes a new primitive: lists, partners, and normals turned outward.
  void finishSolid();
  /// The mesh boolean of the two shells, negation ignored.
  static Body combine(const Body& a, const Body& b, int type);
  /// The boolean of the type, complements included.
  static Body boolean(const Body& a, const Body& b, int type);
  /// A copy standing for its shell, not negated.
  Body positive() const;
  /// Takes over copies of the other body's shells beside this body's.
  void appendShells(const Body& other);
  /// Takes over the other body's parts, not negated, without relinking the lists.
  void takeParts(Body&& other);
  /// Becomes the result, keeping its own tag, flags and chain link.
  void adopt(Body&& result);
  /// Throws code when a link or partner is inconsistent.
  void checkLinks(int code) const;
  /// Signed volume of the shell: negative when its normals point inward.
  double signedVolume() const;
  /// The face index, made on first use; every change to the faces drops it.
  /// Like any lazily filled cache it is not for queries from several threads at once.
  const Index& index() const;
  void changed() { mIndex.reset(); }

  /// Where the vertices, edges and faces live; the lists below give their order.
  PartBlocks<Vertex> mVertexBlocks;
  PartBlocks<Edge> mEdgeBlocks;
  PartBlocks<Face> mFaceBlocks;
  /// Faces callers made on the heap and handed to the body.
  std::vector<std::unique_ptr<Face>> mCallerFaces;
  std::vector<Vertex*> mVertices;
  std::vector<Edge*> mEdges;
  std::vector<Face*> mFaces;
  std::vector<std::unique_ptr<Surface>> mSurfaces;
  std::vector<std::unique_ptr<Curve>> mCurves;
  bool mNegated = false;
  struct HiddenLineParams {
    int type = 0;
    bool smoothEdges = false;
    bool join = false;
  } mHiddenLine;
  Body* mNextBody = nullptr;
  mutable std::shared_ptr<const Index> mIndex;
};

} // namespace Formix
