// QorEdifexBenchLibrary.h - what a benchmark of the element library sets up
// before it makes objects, as the program does at start-up, a stream that
// counts what reaches a viewer's primitives and one that keeps the lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorEdifexCoreApp.h"
#include "QorStreamKymo.h"

/// Once per program: the classes of core and of the library registered and
/// filed by number, and core's services taken for an application of the
/// benchmark's name (the library's texts are core's own).
inline void qorSetUpEdifexBenchLibrary(const char* name)
{
  static QorAppOvx app(name, nullptr, nullptr, QOR_CORE_TEXTS);
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    // The library's own handle, found from one of its functions.
    registerModuleClasses(kyModuleHandleOf(reinterpret_cast<const void*>(&qorEdifexCoreAppName)),
                          qorEdifexCoreAppName());
    kyrxBuildClassHierarchy();
    qorAddClassNumberTableRef();
    qorRegisterCoreClassNumbers();
    return QorCoreServices::acquire(&app) == 0;
  }();
  (void)done;
}

/// Counts the lines and faces that reach the primitives, as a viewer's sink takes them.
class QorBenchPrimitiveCounter : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override { ++lines; }
  void polylinePrimitive(const KyGePoint3d*, std::uint32_t count, bool, int,
                         const KyGeVector3d*) override
  {
    lines += count;
  }
  void shellPrimitive(std::uint32_t, const KyGePoint3d*, std::uint32_t faceListSize,
                      const std::int32_t*, const KyGiEdgeData*, const KyGiFaceData*,
                      const KyGiVertexData*) override
  {
    faces += faceListSize;
  }
  std::size_t lines = 0, faces = 0;
};

/// Keeps every line and polyline it is given, as a display list would.
class QorBenchRecordingStream : public QorStreamKymo {
public:
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    recorded.emplace_back(points, points + count);
  }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    recorded.push_back({from, to});
  }
  std::vector<std::vector<KyGePoint3d>> recorded;
};
