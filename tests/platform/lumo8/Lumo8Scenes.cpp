// Lumo8Scenes.cpp - scene making and the pipeline run shared by tests and
// benchmarks of lumo8.
#include "Lumo8Scenes.h"

#include "FormixBody.h"
#include "FormixBodyBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

namespace {

// Turns solid bodies into plain polygons and line segments, draws them through a chain of loaded
// drivers and writes the lines that come back as SVG. Both scene makers build their bodies, let
// addBodies flatten them, then place a camera to suit. lumo8Render replays such a scene and fills
// a Lumo8Capture, which lumo8WriteSvg reads by position alone. Nothing is kept between calls: the
// scene and the capture carry all the data.
LM_Point3f lumoScenePoint(const Formix::Point3d& p)
{
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

/// Every face of the bodies and every edge once.
void addBodies(const std::vector<Formix::Body>& bodies, Lumo8Scene& scene)
{
  std::set<std::pair<const void*, const void*>> seen;
  for (const Formix::Body& body : bodies) {
    const Formix::Face* f = body.faceList();
    for (int i = 0; i < body.faceCount(); ++i, f = f->next()) {
      std::vector<LM_Point3f> face;
      Formix::forLoop(*f, [&](const Formix::Edge& e) {
        face.push_back(lumoScenePoint(e.point()));
        const void* a = e.vertex();
        const void* b = e.next()->vertex();
        // Neighbouring faces walk a shared edge in opposite directions, so the vertex addresses
        // are sorted to give both walks one key. For a box, 24 visits leave 12 edges. The
        // addresses identify vertices only while the bodies live.
        if (seen.insert({std::min(a, b), std::max(a, b)}).second)
          scene.edges.push_back({lumoScenePoint(e.point()), lumoScenePoint(e.next()->point())});
      });
      scene.faces.push_back(std::move(face));
    }
  }
}

} // namespace

Lumo8Scene lumo8ColumnScene(int faces)
{
  // A column has 16 sides and 2 caps, hence 18. Asking for 1000 faces gives sqrt(55.6) = 7.45, so
  // side is 7: 49 columns with 882 faces. The floor of 1 keeps a small request from giving an
  // empty scene.
  const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(faces / 18.0))));
  std::vector<Formix::Body> bodies;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      bodies.push_back(Formix::Body::cylinder(
          Formix::Line3d(Formix::Point3d(3.0 * i, 3.0 * j, 0.0), Formix::Vector3d(0, 0, 8)), 1.0,
          16));
  Lumo8Scene scene;
  addBodies(bodies, scene);
  const double extent = 3.0 * side;
  scene.target = {extent / 2.0, extent / 2.0, 4.0};
  // Eye offset and field both scale with extent, so a grid of any size is seen at the same slant
  // and fills a like share of the window.
  scene.eye = scene.target + KyGeVector3d(-1.0, -2.0, 1.5) * extent;
  scene.up = {0, 0, 1};
  scene.fieldWidth = scene.fieldHeight = static_cast<float>(1.6 * extent);
  return scene;
}

Lumo8Scene lumo8CrossingBoxes()
{
  std::vector<Formix::Body> bodies;
  bodies.push_back(Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(6, 2, 2)));
  // The boxes share x 2 to 4, y 0 to 2 and z 0 to 1, and the target below is the middle of that
  // block. Neither box has edges of its own where the surfaces cross.
  bodies.push_back(Formix::Body::box(Formix::Point3d(2, -2, -1), Formix::Vector3d(2, 6, 2)));
  Lumo8Scene scene;
  addBodies(bodies, scene);
  scene.target = {3, 1, 0.5};
  scene.eye = scene.target + KyGeVector3d(8, -10, 7);
  scene.up = {0, 0, 1};
  scene.fieldWidth = scene.fieldHeight = 10.0f;
  return scene;
}

Lumo8Capture lumo8Render(const Lumo8Scene& scene, int projection, bool displayHidden,
                         bool intersections, int size, bool keepWindowFaces)
{
  LD_Load_Status status;
  const LD_Routine hlrRoutine =
      LD_Load_Dynamic_Routine("hlr8.zjv", "LD_Renderer", nullptr, &status);
  const LD_Routine captureRoutine =
      LD_Load_Dynamic_Routine("CaptureLines.zjv", "LD_Renderer", nullptr, &status);
  const LD_Routine deviceRoutine =
      LD_Load_Dynamic_Routine("null8.zjv", "LD_Device", nullptr, &status);
  Lumo8Capture out;
  {
    // Each object is built on the one below it, so the device comes first. Leaving the block
    // destroys them in reverse, the hidden-line renderer first.
    const std::unique_ptr<LM_Object> device = deviceRoutine(nullptr);
    device->options().set("Window Size", LM_Int_Pair{size, size});
    device->establish();
    const std::unique_ptr<LM_Object> capture = captureRoutine(device.get());
    capture->establish();
    const std::unique_ptr<LM_Object> hlr = hlrRoutine(capture.get());
    hlr->options().set("Display Hidden Lines", displayHidden);
    hlr->options().set("Retain Hidden Line Color", displayHidden);
    hlr->options().set("Display Intersections", intersections);
    hlr->establish();
    hlr->beginPicture();
    hlr->beginView(0);
    LM_Rendition rendition(hlr.get());
    LM_Camera camera;
    camera.setPosition(scene.eye, scene.target, scene.up);
    camera.setProjection(projection);
    camera.setField(scene.fieldWidth, scene.fieldHeight);
    rendition.setCamera(camera);
    // Runs on from faces to edges: with 12 faces, the first edge gets index 12.
    std::uint32_t index = 0;
    for (const auto& face : scene.faces) {
      rendition.setColor(LM_Color_Of_Index(index++));
      rendition.polygon(LM_Polygon(static_cast<int>(face.size()), face.data()));
      if (!keepWindowFaces)
        continue;
      // Sized beforehand because project writes into existing elements. The entries stay parallel
      // to scene.faces; the reference holds only until the next emplace_back.
      std::vector<LM_Point3f>& window = out.windowFaces.emplace_back(face.size());
      for (std::size_t k = 0; k < face.size(); ++k)
        rendition.project(face[k], window[k]);
    }
    for (const auto& edge : scene.edges) {
      rendition.setColor(LM_Color_Of_Index(index++));
      rendition.polyline(LM_Point_Set(2, edge.data()));
    }
    // Goes from the top of the chain down, so that what one stage passes on is there before the
    // next is updated.
    for (LM_Object* o : {hlr.get(), capture.get(), device.get()})
      o->update();
    for (LM_Object* o : {hlr.get(), capture.get(), device.get()})
      o->finish();
    const LM_Option_Table& options = capture->options();
    out.points = *options.find("PointArray")->value().asPointArray();
    out.indices = *options.find("IndexArray")->value().asIntArray();
    // Without this option out.hidden stays empty, which lumo8WriteSvg takes as every line visible.
    if (const LM_Option* hidden = options.find("HiddenFlagsArray"))
      out.hidden = *hidden->value().asIntArray();
  }
  // Must follow the block above: the objects' code lives in these modules, destructors included.
  for (const char* m : {"hlr8.zjv", "CaptureLines.zjv", "null8.zjv"})
    LD_Unload_Dynamic_Module(m);
  return out;
}

bool lumo8WriteSvg(const Lumo8Capture& capture, int size, const std::string& path)
{
  std::ofstream svg(path);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
      << "\" viewBox=\"0 0 " << size << ' ' << size << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  // Hidden first, so that the seen lines lie over them.
  for (const bool hidden : {true, false}) {
    svg << "<g stroke=\"" << (hidden ? "#b0b0b0" : "black") << "\" stroke-width=\""
        << (hidden ? 0.6 : 1.0) << "\" stroke-linecap=\"round\">\n";
    for (std::size_t i = 0; i < capture.indices.size(); ++i) {
      if ((!capture.hidden.empty() && capture.hidden[i] != 0) != hidden)
        continue;
      const KyGePoint3d& a = capture.points[2 * i];
      const KyGePoint3d& b = capture.points[2 * i + 1];
      // The window's y runs up, the picture's down.
      svg << "<line x1=\"" << a.x << "\" y1=\"" << size - a.y << "\" x2=\"" << b.x << "\" y2=\""
          << size - b.y << "\"/>\n";
    }
    svg << "</g>\n";
  }
  svg << "</svg>\n";
  // A failed open leaves the stream failed through all the writes, so this one test reports it.
  return static_cast<bool>(svg);
}
