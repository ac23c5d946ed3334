// Lumo8Scenes.h - scenes the lumo8 tests and benchmarks send through the
// hidden-line pipeline: the modeller's benchmark grid of columns and two
// boxes through each other, as faces and edges, with what comes back.
#pragma once
#include "Lumo8.h"

#include <array>
#include <string>
#include <vector>

struct Lumo8Scene {
  std::vector<std::vector<LM_Point3f>> faces;
  std::vector<std::array<LM_Point3f, 2>> edges;
  KyGePoint3d eye, target;
  KyGeVector3d up;
  float fieldWidth = 1.0f, fieldHeight = 1.0f;
};

/// The grid of 16-sided columns of the modeller's hidden-line benchmark,
/// about so many faces, seen from above at a slant as it sees them.
Lumo8Scene lumo8ColumnScene(int faces);
/// Two boxes passing through each other, seen from a corner.
Lumo8Scene lumo8CrossingBoxes();

/// What the capture renderer gave back, in window pixels.
struct Lumo8Capture {
  LM_Point_Array points;
  LM_Int_Array indices, hidden;
  /// The faces as sent, in window coordinates, when asked for.
  std::vector<std::vector<LM_Point3f>> windowFaces;
};

/// Sends the scene through hidden-line renderer, capture renderer and null
/// device (window size by size): faces first, each with its own index, then
/// edges with theirs.
Lumo8Capture lumo8Render(const Lumo8Scene& scene, int projection, bool displayHidden,
                         bool intersections, int size, bool keepWindowFaces);

/// The captured lines as a picture: visible black over hidden grey.
bool lumo8WriteSvg(const Lumo8Capture& capture, int size, const std::string& path);
