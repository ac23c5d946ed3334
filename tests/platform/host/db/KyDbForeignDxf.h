// KyDbForeignDxf.h - DXF text as other programs write it, for each version
// from the oldest: their own version variable and markers (spelled with a
// neutral prefix), records in the usual group order, every common entity kind
// and the forms that used to be refused. Tests open it; the DXF benchmark
// measures it.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The text of a drawing of `copies` rows of every entity kind, in the format
/// of the version ("AC1009" ... "AC1032"). Files of the oldest version have no
/// markers, handles, block records or objects.
class KyDbForeignDxf {
public:
  KyDbForeignDxf(std::string version, int copies) : mVersion(std::move(version)), mCopies(copies) {}

  std::string text()
  {
    mOut.clear();
    mImages.clear();
    mNextHandle = kFirstHandle;
    header();
    tables();
    blocks();
    section("ENTITIES");
    for (mRow = 0; mRow < mCopies; ++mRow)
      entities(mRow * 20.0);
    end();
    if (marked())
      objects();
    put(0, "EOF");
    return mOut;
  }

  /// The records of each type the entity section holds (SEQEND aside), and of
  /// the types no reader of the host knows.
  std::map<std::string, int> entityCounts() const
  {
    std::map<std::string, int> counts = {
        {"LINE", 1},      {"CIRCLE", 1}, {"ARC", 1},        {"POINT", 1}, {"3DFACE", 1},
        {"SOLID", 1},     {"TRACE", 1},  {"TEXT", 1},       {"MTEXT", 2}, {"POLYLINE", 4},
        {"INSERT", 2},    {"SHAPE", 1},  {"DIMENSION", 2},  {"XLINE", 0}, {"ELLIPSE", 0},
        {"SPLINE", 0},    {"HATCH", 0},  {"RAY", 0},        {"MESH", 0},  {"LEADER", 0},
        {"TOLERANCE", 0}, {"MLINE", 0},  {"LWPOLYLINE", 0}, {"IMAGE", 0}, {"MULTILEADER", 0}};
    if (marked())
      counts["ELLIPSE"] = 2, counts["SPLINE"] = 2, counts["XLINE"] = 1, counts["RAY"] = 1,
      counts["LEADER"] = 1, counts["TOLERANCE"] = 1, counts["MLINE"] = 1;
    if (atLeast("AC1015"))
      counts["HATCH"] = 2, counts["LWPOLYLINE"] = 1, counts["IMAGE"] = 1;
    if (atLeast("AC1021"))
      counts["MULTILEADER"] = 1;
    if (atLeast("AC1024"))
      counts["MESH"] = 1;
    for (auto& [type, count] : counts)
      count *= mCopies;
    return counts;
  }

  /// True for the versions whose records carry subclass markers and handles.
  bool marked() const { return atLeast("AC1012"); }
  /// The versions with layouts have three: the model's and two of paper, the
  /// second holding a line in its block.
  int layouts() const { return atLeast("AC1015") ? 3 : 0; }
  static constexpr const char* kLayoutNames[] = {"Model", "Layout1", "Layout2"};
  static constexpr const char* kSpaceNames[] = {"*Model_Space", "*Paper_Space", "*Paper_Space0"};

private:
  static constexpr const char* kSpaceHandles[] = {"FFF20", "FFF21", "FFF22"};
  static constexpr const char* kDimensionBlocks[] = {"*D1", "*D2"};
  static constexpr const char* kLayoutHandles[] = {"FFF10", "FFF11", "FFF12"};
  static constexpr const char* kLayoutDictionary = "FFF13";
  static constexpr const char* kImageDictionary = "FFF30";
  static constexpr const char* kImageDefinition = "FFF31";
  static constexpr const char* kStyleDictionary = "FFF40";
  static constexpr const char* kLeaderStyle = "FFF41";
  /// The handle of the row's image's reactor.
  static std::string reactorOf(int row)
  {
    char text[20];
    std::snprintf(text, sizeof text, "%X", 0x200000 + row);
    return text;
  }
  /// The spaces the file has: both, and a second paper space with layouts.
  int spaces() const { return layouts() ? 3 : 2; }

  bool atLeast(std::string_view version) const { return mVersion >= version; }

  void put(int code, std::string_view value)
  {
    const std::string digits = std::to_string(code);
    mOut.append(digits.size() < 3 ? 3 - digits.size() : 0, ' ');
    mOut += digits;
    mOut += '\n';
    mOut += value;
    mOut += '\n';
  }
  void put(int code, double value) { put(code, std::string_view(number(value))); }
  void put(int code, int value) { put(code, std::string_view(std::to_string(value))); }
  void point(int code, double x, double y) { put(code, x), put(code + 10, y); }
  void point(int code, double x, double y, double z) { point(code, x, y), put(code + 20, z); }
  static std::string number(double value)
  {
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", value);
    return std::string(text) +
           (std::string_view(text).find_first_of(".e") == std::string_view::npos ? ".0" : "");
  }

  void marker(std::string_view kind)
  {
    if (marked())
      put(100, "OtDb" + std::string(kind));
  }
  void handle()
  {
    if (!marked())
      return;
    char text[20];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(mNextHandle++));
    put(5, std::string_view(text));
  }
  /// A record's type, handle and the groups every entity has.
  void entity(std::string_view type, std::string_view layer = "Walls")
  {
    put(0, type);
    handle();
    marker("Entity");
    put(8, layer);
  }
  void section(std::string_view name) { put(0, "SECTION"), put(2, name); }
  void end() { put(0, "ENDSEC"); }

  void header()
  {
    section("HEADER");
    put(9, "$OTHERVER"), put(1, mVersion);
    put(9, "$OTHERCODEPAGE"), put(3, "ANSI_1252");
    put(9, "$INSUNITS"), put(70, 6);
    put(9, "$CLAYER"), put(8, "Walls");
    if (marked())
      put(9, "$HANDSEED"), put(5, "100000");
    end();
  }

  void table(std::string_view type, int count)
  {
    put(0, "TABLE"), put(2, type);
    handle();
    marker("SymbolTable");
    put(70, count);
  }
  void record(std::string_view type, std::string_view kind, std::string_view name, int flags)
  {
    put(0, type);
    handle();
    marker("SymbolTableRecord");
    marker(kind);
    put(2, name), put(70, flags);
  }
  void tables()
  {
    section("TABLES");
    table("LTYPE", 2);
    for (const char* name : {"Continuous", "Dashed"}) {
      record("LTYPE", "LinetypeTableRecord", name, 0);
      put(3, "Solid line"), put(72, 65), put(73, 0), put(40, 0.0);
    }
    put(0, "ENDTAB");
    table("LAYER", 2);
    record("LAYER", "LayerTableRecord", "0", 0);
    put(62, 7), put(6, "Continuous");
    record("LAYER", "LayerTableRecord", "Walls", 4); // locked
    put(62, -3), put(6, "Dashed");                   // off
    put(0, "ENDTAB");
    table("STYLE", 1);
    record("STYLE", "TextStyleTableRecord", "Standard", 0);
    put(40, 0.0), put(41, 1.0), put(50, 0.0), put(71, 0), put(42, 2.5), put(3, "txt");
    put(0, "ENDTAB");
    table("APPID", 1);
    record("APPID", "RegAppTableRecord", "OTHERAPP", 0);
    put(0, "ENDTAB");
    table("DIMSTYLE", 1);
    put(0, "DIMSTYLE");
    if (marked())
      put(105, "FFF00");
    marker("SymbolTableRecord");
    marker("DimStyleTableRecord");
    put(2, "Standard"), put(70, 0), put(40, 1.0), put(140, 2.5);
    if (atLeast("AC1015"))
      put(340, "Standard"); // a name where a handle belongs
    put(0, "ENDTAB");
    if (marked()) {
      table("BLOCK_RECORD", 5 + layouts());
      for (int space = 0; space < spaces(); ++space) {
        put(0, "BLOCK_RECORD"), put(5, kSpaceHandles[space]);
        marker("SymbolTableRecord"), marker("BlockTableRecord");
        put(2, kSpaceNames[space]);
        if (layouts())
          put(340, kLayoutHandles[space]); // the space's layout
      }
      for (const char* name : {"Door", kDimensionBlocks[0], kDimensionBlocks[1]})
        record("BLOCK_RECORD", "BlockTableRecord", name, 0);
      put(0, "ENDTAB");
    }
    end();
  }

  void block(std::string_view name, int flags, bool withContent)
  {
    entity("BLOCK", "0");
    marker("BlockBegin");
    put(2, name), put(70, flags), point(10, 0.0, 0.0, 0.0), put(3, name), put(1, "");
    // The entities of paper spaces not current stand in their blocks, as a
    // dimension's picture stands in its anonymous block.
    if (name == kSpaceNames[2] || flags & 1)
      line(0.0, 0.0, 1.0, 1.0);
    if (withContent) {
      entity("ATTDEF", "0");
      marker("Text");
      point(10, 0.0, 0.0, 0.0), put(40, 0.25), put(1, "");
      marker("AttributeDefinition");
      put(3, "Number?"), put(2, "NUMBER"), put(70, 0);
      line(0.0, 0.0, 0.9, 0.0);
    }
    entity("ENDBLK", "0");
    marker("BlockEnd");
  }
  void blocks()
  {
    section("BLOCKS");
    for (int space = 0; space < spaces(); ++space)
      block(kSpaceNames[space], 0, false);
    block("Door", 2, true); // it has attribute definitions
    for (const char* name : kDimensionBlocks)
      block(name, 1, false); // anonymous
    end();
  }

  void line(double x0, double y0, double x1, double y1)
  {
    entity("LINE");
    marker("Line");
    point(10, x0, y0, 0.0), point(11, x1, y1, 0.0);
  }
  void quad(std::string_view type, double x)
  {
    entity(type);
    marker(type == "3DFACE" ? "Face" : "Trace");
    point(10, x, 0.0, 0.0), point(11, x + 1, 0.0, 0.0), point(12, x, 1.0, 0.0),
        point(13, x + 1, 1.0, 0.0);
  }
  void vertex(std::string_view kind, double x, double y, int flags)
  {
    entity("VERTEX");
    marker("Vertex");
    marker(kind);
    point(10, x, y, 0.0);
    if (kind == "2dVertex")
      put(40, 0.1), put(41, 0.2), put(42, 0.5);
    put(70, flags);
  }
  void sequenceEnd() { entity("SEQEND"); }
  void polyline(std::string_view kind, int flags)
  {
    entity("POLYLINE");
    marker(kind);
    put(66, 1), point(10, 0.0, 0.0, 0.0), put(70, flags);
  }

  void entities(double x)
  {
    line(x, 0.0, x + 5, 5.0);
    entity("CIRCLE");
    marker("Circle");
    point(10, x, 0.0, 0.0), put(40, 2.0);
    entity("ARC");
    marker("Circle");
    point(10, x, 0.0, 0.0), put(40, 3.0);
    marker("Arc");
    put(50, 10.0), put(51, 80.0);
    entity("POINT");
    marker("Point");
    point(10, x, 1.0); // no Z
    quad("3DFACE", x);
    quad("SOLID", x);
    quad("TRACE", x);
    entity("TEXT");
    marker("Text");
    // Beyond ASCII in the file's code page; UTF-8 from the version that made it the rule.
    point(10, x, 2.0, 0.0), put(40, 0.5);
    put(1, atLeast("AC1021") ? "Hall \xC3\x89t\xC3\xA9" : "Hall \xC9t\xE9");
    marker("Text");
    mtext(x, "Short \\Ptext");
    mtext(x, std::string(300, 'a') + std::string(300, 'b') + "end");
    twoDPolyline(x);
    polyline("3dPolyline", 8);
    for (int i = 0; i < 3; ++i)
      vertex("3dPolylineVertex", x + i, i, 32);
    sequenceEnd();
    polyline("PolyFaceMesh", 64);
    put(71, 4), put(72, 1);
    for (int i = 0; i < 4; ++i)
      vertex("PolyFaceMeshVertex", x + i % 2, i / 2, 192);
    entity("VERTEX");
    marker("FaceRecord");
    point(10, 0.0, 0.0, 0.0), put(70, 128), put(71, 1), put(72, 2), put(73, 4), put(74, 3);
    sequenceEnd();
    polyline("PolygonMesh", 16);
    put(71, 2), put(72, 2);
    for (int i = 0; i < 4; ++i)
      vertex("PolygonMeshVertex", x + i / 2, i % 2, 64);
    sequenceEnd();
    insert(x);
    dimensions(x);
    entity("SHAPE");
    marker("Shape");
    point(10, x, 9.0, 0.0), put(40, 2.0), put(2, "BOX"), put(50, 30.0), put(41, 1.5);
    if (marked()) {
      annotations(x);
      curves(x);
    }
    if (atLeast("AC1015"))
      newerEntities(x);
    if (atLeast("AC1021"))
      multileader(x);
  }

  /// A multileader of one leader line to a note; a kind the host keeps whole.
  void multileader(double x)
  {
    entity("MULTILEADER");
    marker("MLeader");
    put(270, 2), put(300, "CONTEXT_DATA{");
    put(40, 1.0), point(10, x + 3, 3.0, 0.0), put(41, 0.25), put(140, 0.18), put(145, 0.09);
    put(174, 1), put(175, 1), put(176, 0), put(177, 0), put(290, 1), put(304, "Room note");
    point(11, 0.0, 0.0, 1.0), point(12, x + 3, 3.0, 0.0), put(302, "LEADER{"), put(290, 1);
    put(291, 1), point(10, x + 2.5, 3.0, 0.0), point(11, 1.0, 0.0, 0.0), put(90, 0);
    put(40, 0.36), put(304, "LEADER_LINE{"), point(10, x, 0.0, 0.0), put(91, 0), put(305, "}");
    put(271, 0), put(303, "}"), put(272, 9), put(273, 9), put(301, "}");
    put(340, kLeaderStyle), put(90, 17040384), put(170, 1), put(91, -1056964608), put(171, -2);
    put(290, 1), put(291, 1), put(41, 0.18), put(172, 2), put(173, 1), put(95, 1);
  }

  /// An image of 640 x 480 pixels clipped by a triangle, with its reactor.
  void image(double x)
  {
    mImages.push_back(mNextHandle);
    entity("IMAGE");
    marker("RasterImage");
    put(90, 0), point(10, x, 20.0, 0.0), point(11, 0.01, 0.0, 0.0), point(12, 0.0, 0.01, 0.0);
    point(13, 640.0, 480.0), put(340, kImageDefinition), put(70, 7), put(280, 1);
    put(281, 50), put(282, 50), put(283, 0), put(360, reactorOf(mRow));
    put(71, 2), put(91, 3), point(14, -0.5, -0.5), point(14, 639.5, -0.5), point(14, 319.5, 479.5);
  }

  void mtext(double x, const std::string& text)
  {
    entity("MTEXT");
    marker("MText");
    point(10, x, 3.0, 0.0), put(40, 0.5), put(41, 10.0), put(71, 1), put(72, 5);
    std::string_view rest = text;
    for (; rest.size() > 250; rest.remove_prefix(250))
      put(3, rest.substr(0, 250));
    put(1, rest);
  }

  void twoDPolyline(double x)
  {
    polyline("2dPolyline", 1);
    for (int i = 0; i < 3; ++i)
      vertex("2dVertex", x + i, i % 2, 0);
    sequenceEnd();
  }

  void insert(double x)
  {
    entity("INSERT");
    marker("BlockReference");
    put(66, 1), put(2, "Door"), point(10, x, 5.0, 0.0);
    put(41, 1.0), put(42, 1.0), put(43, 0.0), put(50, 0.0); // a flat drawing's zero Z scale
    entity("ATTRIB");
    marker("Text");
    point(10, x, 5.0, 0.0), put(40, 0.25), put(1, "12");
    marker("Attribute");
    put(2, "NUMBER"), put(70, 0);
    // The placement follows the attribute's own marker, as the format orders it.
    put(50, 90.0), put(72, 1), put(74, 2), point(11, x + 1.0, 5.0, 0.0);
    sequenceEnd();
    // A multiple insert under its own marker alone.
    entity("INSERT");
    marker("MInsertBlock");
    put(2, "Door"), point(10, x, 8.0, 0.0), put(41, 1.0), put(42, 1.0), put(43, 1.0);
    put(70, 2), put(71, 3), put(44, 1.5), put(45, 2.5);
  }

  /// A length along x between (x, 0) and (x + 3, 4), its line at y = 6; and
  /// the right angle at (x, 0) between the x and y axes. Each draws as its block.
  void dimensions(double x)
  {
    entity("DIMENSION");
    marker("Dimension");
    put(2, kDimensionBlocks[0]), point(10, x, 6.0, 0.0), point(11, x + 1.5, 6.2, 0.0);
    put(70, 32), put(1, "<> typ."), put(3, "Standard");
    marker("AlignedDimension");
    point(13, x, 0.0, 0.0), point(14, x + 3, 4.0, 0.0), put(50, 0.0);
    marker("RotatedDimension");
    entity("DIMENSION");
    marker("Dimension");
    put(2, kDimensionBlocks[1]), point(10, x + 1, 1.0, 0.0), point(11, x + 1.2, 1.2, 0.0);
    put(70, 37), put(3, "Standard");
    marker("3PointAngularDimension");
    point(13, x + 2, 0.0, 0.0), point(14, x, 2.0, 0.0), point(15, x, 0.0, 0.0);
  }

  /// A leader of three vertices, a tolerance frame and a multiline of two
  /// elements a unit apart, round a left turn.
  void annotations(double x)
  {
    entity("LEADER");
    marker("Leader");
    put(3, "Standard"), put(71, 1), put(72, 0), put(73, 3), put(74, 0), put(75, 0);
    put(40, 0.0), put(41, 0.0), put(76, 3);
    point(10, x, 10.0, 0.0), point(10, x + 3, 14.0, 0.0), point(10, x + 6, 14.0, 0.0);
    entity("TOLERANCE");
    marker("Fcf");
    put(3, "Standard"), point(10, x, 16.0, 0.0), put(1, "{\\Fgdt;j}%%v0.5%%vA");
    point(11, 1.0, 0.0, 0.0);
    entity("MLINE");
    marker("Mline");
    put(2, "STANDARD"), put(40, 1.0), put(70, 1), put(71, 1), put(72, 3), put(73, 2);
    point(10, x, 12.0, 0.0), point(210, 0.0, 0.0, 1.0);
    const double corner = std::sqrt(0.5);
    const struct {
      double x, y, dx, dy, mx, my;
    } joints[] = {{x, 12.0, 1.0, 0.0, 0.0, 1.0},
                  {x + 4, 12.0, 0.0, 1.0, -corner, corner},
                  {x + 4, 15.0, 0.0, 1.0, -1.0, 0.0}};
    for (const auto& joint : joints) {
      point(11, joint.x, joint.y, 0.0), point(12, joint.dx, joint.dy, 0.0);
      point(13, joint.mx, joint.my, 0.0);
      // Along the mitre: longer than the offset where the mitre leans.
      const double lean = joint.my * joint.dx - joint.mx * joint.dy;
      for (double offset : {0.5, -0.5})
        put(74, 2), put(41, offset / lean), put(41, 0.0), put(75, 0);
    }
  }

  void curves(double x)
  {
    entity("ELLIPSE");
    marker("Ellipse");
    point(10, x, 0.0, 0.0), point(11, 2.0, 0.0, 0.0), point(210, 0.0, 0.0, 1.0);
    put(40, 0.5), put(41, 0.0), put(42, 6.283185308); // a full turn rounded up
    entity("ELLIPSE");
    marker("Ellipse");
    point(10, x, 0.0, 0.0), point(11, 2.0, 0.0, 0.0), point(210, 0.0, 0.0, 1.0);
    put(40, 0.5), put(41, 0.5), put(42, 2.0);
    entity("SPLINE");
    marker("Spline");
    point(210, 0.0, 0.0, 1.0); // the normal before the flags
    put(70, 8), put(71, 3), put(72, 8), put(73, 4), put(74, 0);
    for (double knot : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
      put(40, knot);
    for (int i = 0; i < 4; ++i)
      point(10, x + i, i % 2, 0.0);
    entity("SPLINE");
    marker("Spline");
    put(70, 8), put(71, 3), put(72, 0), put(73, 0), put(74, 3), put(44, 1e-10);
    for (int i = 0; i < 3; ++i)
      point(11, x + i, i % 2, 0.0); // fit points only
    for (std::string_view type : {"XLINE", "RAY"}) {
      entity(type);
      marker(type == "XLINE" ? "Xline" : "Ray");
      point(10, x, 0.0, 0.0), point(11, 1.0, 0.0, 0.0);
    }
  }

  void newerEntities(double x)
  {
    entity("LWPOLYLINE");
    marker("Polyline");
    put(90, 3), put(70, 1), put(43, 0.5); // one width for all vertices
    point(10, x, 0.0), point(10, x + 4, 0.0), put(42, 0.5), point(10, x + 4, 3.0);
    hatch(x, false);
    hatch(x, true);
    image(x);
    if (atLeast("AC1024")) {
      entity("MESH"); // a kind the host doesn't know: kept whole
      marker("SubDMesh");
      put(71, 2), put(72, 0), put(91, 0), put(92, 3);
      for (int i = 0; i < 3; ++i)
        point(10, x + i, i % 2, 0.0);
    }
  }

  /// A hatch bounded by a line, an arc, an elliptical arc and a spline, with a
  /// polyline hole; patterned with a dashed line family and a seed, or a gradient.
  void hatch(double x, bool gradient)
  {
    entity("HATCH");
    marker("Hatch");
    point(10, 0.0, 0.0, 0.0), point(210, 0.0, 0.0, 1.0);
    put(2, gradient ? "SOLID" : "ANSI31"), put(70, gradient ? 1 : 0), put(71, 0), put(91, 2);
    put(92, 1), put(93, 4);
    put(72, 1), point(10, x, 0.0), point(11, x + 10, 0.0);
    put(72, 2), point(10, x + 10, 5.0), put(40, 5.0), put(50, 270.0), put(51, 90.0), put(73, 1);
    put(72, 3), point(10, x + 5, 10.0), point(11, 5.0, 0.0), put(40, 0.5), put(50, 0.0),
        put(51, 180.0), put(73, 1);
    put(72, 4), put(94, 3), put(73, 0), put(74, 0), put(95, 8), put(96, 4);
    for (double knot : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
      put(40, knot);
    for (int i = 0; i < 4; ++i)
      point(10, x - (i == 1 || i == 2 ? 1.0 : 0.0), 10.0 - i * 10.0 / 3.0);
    put(97, 0);
    put(92, 2), put(72, 0), put(73, 1), put(93, 3);
    point(10, x + 2, 2.0), point(10, x + 4, 2.0), point(10, x + 3, 4.0);
    put(97, 0);
    put(75, 1), put(76, 1);
    if (!gradient) {
      put(52, 0.0), put(41, 1.0), put(77, 0), put(78, 1);
      put(53, 45.0), put(43, 0.0), put(44, 0.0), put(45, -0.0883883476), put(46, 0.0883883476);
      put(79, 2), put(49, 0.25), put(49, -0.125);
    }
    put(98, 1), point(10, x + 1, 1.0);
    if (gradient) {
      put(450, 1), put(451, 0), put(460, 0.5), put(461, 0.0), put(452, 0), put(462, 1.0);
      put(453, 2);
      put(463, 0.0), put(63, 5), put(421, 255);
      put(463, 1.0), put(63, 2), put(421, 16776960);
      put(470, "LINEAR");
    }
  }

  void objects()
  {
    section("OBJECTS");
    put(0, "DICTIONARY");
    handle();
    marker("Dictionary");
    put(281, 1);
    if (layouts())
      put(3, "OTHER_IMAGE_DICT"), put(350, kImageDictionary), put(3, "OTHER_LAYOUT"),
          put(350, kLayoutDictionary);
    if (atLeast("AC1021"))
      put(3, "OTHER_MLEADERSTYLE"), put(350, kStyleDictionary);
    if (atLeast("AC1021")) {
      put(3, "OTHER_MATERIAL");
      put(350, "FFF01");
      put(0, "DICTIONARY"), put(5, "FFF01");
      marker("Dictionary");
      put(281, 1), put(3, "Global"), put(350, "FFF02");
      // An image map of no file, as other programs leave their default material.
      put(0, "MATERIAL"), put(5, "FFF02"), put(330, "FFF01");
      marker("Material");
      put(1, "Global"), put(72, 1), put(3, "");
    }
    if (layouts()) {
      put(0, "DICTIONARY"), put(5, kLayoutDictionary);
      marker("Dictionary");
      put(281, 1);
      for (int space = 0; space < spaces(); ++space)
        put(3, kLayoutNames[space]), put(350, kLayoutHandles[space]);
      for (int space = 0; space < spaces(); ++space)
        layout(space);
      imageObjects();
    }
    if (atLeast("AC1021"))
      leaderStyle();
    end();
  }

  /// The images' definition in its dictionary, and a reactor per image.
  void imageObjects()
  {
    put(0, "DICTIONARY"), put(5, kImageDictionary);
    marker("Dictionary");
    put(281, 1), put(3, "plan"), put(350, kImageDefinition);
    put(0, "IMAGEDEF"), put(5, kImageDefinition), put(330, kImageDictionary);
    marker("RasterImageDef");
    put(90, 0), put(1, "plan.png"), point(10, 640.0, 480.0), point(11, 0.1, 0.1), put(280, 1);
    put(281, 2);
    for (int row = 0; row < mCopies; ++row) {
      put(0, "IMAGEDEF_REACTOR"), put(5, reactorOf(row));
      marker("RasterImageDefReactor");
      char owner[20];
      std::snprintf(owner, sizeof owner, "%llX", static_cast<unsigned long long>(mImages[row]));
      put(90, 2), put(330, std::string_view(owner));
    }
  }

  /// The multileaders' style, kept whole.
  void leaderStyle()
  {
    put(0, "DICTIONARY"), put(5, kStyleDictionary);
    marker("Dictionary");
    put(281, 1), put(3, "Standard"), put(350, kLeaderStyle);
    put(0, "MLEADERSTYLE"), put(5, kLeaderStyle), put(330, kStyleDictionary);
    marker("MLeaderStyle");
    put(179, 2), put(170, 2), put(171, 1), put(172, 0), put(90, 2), put(40, 0.0), put(41, 0.0);
    put(173, 1), put(91, -1056964608), put(92, -2), put(290, 1), put(42, 2.0), put(291, 1);
    put(43, 8.0), put(3, "Standard"), put(44, 0.18), put(300, ""), put(174, 1), put(178, 1);
    put(175, 1), put(176, 0), put(93, -1056964608), put(45, 4.0), put(292, 0), put(297, 0);
    put(46, 4.0), put(94, -1056964608), put(47, 1.0), put(49, 1.0), put(140, 1.0), put(294, 1);
    put(141, 0.0), put(177, 0), put(142, 1.0), put(295, 0), put(296, 0), put(143, 3.75);
  }

  /// A layout with its reactor, plot settings (A4 in millimetres, 1:1) and view values.
  void layout(int space)
  {
    put(0, "LAYOUT"), put(5, kLayoutHandles[space]);
    put(102, "{OTHER_REACTORS"), put(330, kLayoutDictionary), put(102, "}");
    put(330, kLayoutDictionary);
    marker("PlotSettings");
    put(1, ""), put(2, "plotter.cfg"), put(4, "A4"), put(6, "");
    for (int code : {40, 41, 42, 43})
      put(code, code % 2 ? 20.0 : 7.5);
    put(44, 210.0), put(45, 297.0);
    for (int code : {46, 47, 48, 49, 140, 141})
      put(code, 0.0);
    put(142, 1.0), put(143, 1.0), put(70, space ? 640 : 1712), put(72, 1), put(73, 0);
    put(74, 5), put(7, ""), put(75, 16), put(147, 1.0), put(148, 0.0), put(149, 0.0);
    marker("Layout");
    put(1, kLayoutNames[space]), put(70, 1), put(71, space);
    point(10, 0.0, 0.0), point(11, 420.0, 297.0), point(12, 0.0, 0.0, 0.0);
    point(14, 0.0, 0.0, 0.0), point(15, 0.0, 0.0, 0.0), put(146, 0.0);
    point(13, 0.0, 0.0, 0.0), point(16, 1.0, 0.0, 0.0), point(17, 0.0, 1.0, 0.0);
    put(76, 1), put(330, kSpaceHandles[space]);
  }

  std::string mVersion;
  int mCopies, mRow = 0;
  std::string mOut;
  /// The handles of the images, by row.
  std::vector<std::uint64_t> mImages;
  static constexpr std::uint64_t kFirstHandle = 0x20;
  std::uint64_t mNextHandle = kFirstHandle;
};
