// QorModelerDiagnostics.h - the modeller's error codes by name, reports of
// caught modeller errors and other geometry diagnostics (printed only while
// the "GeometryDiagnostics" preference is on), and a printed body description.
#pragma once
#include <functional>

namespace Formix {
class Body;
}

/// Names of the modeller's error codes 0 to 139.
inline constexpr int kQorModelerErrorCount = 140;
extern const char* const qorModelerErrorNames[kQorModelerErrorCount];
/// The name of the code; codes outside the table give the last entry's name.
const char* qorModelerErrorName(int code);

/// Where an error was caught, for `qorReportModelerErrorIn`.
enum QorModelerErrorContext {
  kQorModelerContextRecognition = 0,
  kQorModelerContextExtrusion = 1,
  kQorModelerContextDrawing = 2,
  kQorModelerContextConversion = 3
};

/// The geometry-diagnostics preference in force (read by the library at start-up).
bool qorGeometryDiagnostics();
void qorSetGeometryDiagnostics(bool on);

/// Prints the code's name while diagnostics are on; codes outside 0..138 are ignored.
void qorReportModelerError(int code);
/// The same, led by the text of the context kind (empty for unknown kinds).
void qorReportModelerErrorIn(int code, int context);
/// Prints the text while diagnostics are on.
void qorPrintDiagnostic(const char* text);
/// Runs the modeller work; any failure in it answers false, a modeller
/// error reported; nothing is thrown out of it.
bool qorRunModelling(const std::function<void()>& work);

/// What `qorDumpBody` prints besides counts, extents and mass properties.
enum QorDumpBodyFlags { kQorDumpSurfaces = 1, kQorDumpFaces = 4, kQorDumpEdges = 8 };
/// Prints the body's description; faces, edges, vertices and surfaces are
/// numbered from 1 into their tags, which they keep (so a shared body must
/// be copied first).
void qorDumpBody(Formix::Body* body, int flags);
