// QorStreamKyGiBench.cpp - host entities (lines, circles, arcs, lightweight
// polylines and texts in seven colours on two layers) drawn through the
// stream to the host into the host's recorder, 1k to 1M of them: time per
// entity stays flat (linear in the entities). The allocations counted per
// entity are the host entities' own (a polyline gathers its vertices); the
// stream's own drawing, measured alone, makes none in the steady state.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyGiBenchEntities.h"
#include "KyGiRecorder.h"
#include "QorStreamKyGi.h"

namespace {
std::atomic<std::int64_t> gAllocations{0};
} // namespace

// Out of line, so that the compiler doesn't pair the replaced operators with
// malloc and free and warn about a mismatch.
[[gnu::noinline]] void* countedAllocate(std::size_t size)
{
  ++gAllocations;
  if (void* block = std::malloc(size ? size : 1))
    return block;
  throw std::bad_alloc();
}

[[gnu::noinline]] void countedFree(void* block)
{
  std::free(block);
}

void* operator new(std::size_t size)
{
  return countedAllocate(size);
}
void operator delete(void* block) noexcept
{
  countedFree(block);
}
void operator delete(void* block, std::size_t) noexcept
{
  countedFree(block);
}

namespace {

/// Takes each primitive and keeps nothing but a count.
class CountingSink : public KyGiPrimitiveSink {
public:
  void take(const KyGiPrimitive&, const KyGiDisplayList&) override { ++primitives; }
  std::int64_t primitives = 0;
};

/// A drawing of `count` entities, kept open for read the whole run, as a
/// host keeps what it draws.
struct Drawing {
  explicit Drawing(std::int64_t count)
  {
    KyDbObjectId layer;
    {
      KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
      auto record = std::make_unique<KyDbLayerTableRecord>();
      record->setName("Walls");
      layers->add(std::move(record), layer);
    }
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    for (std::int64_t i = 0; i < count; ++i) {
      auto entity = kygiBenchEntity(int(i % 5), double(i % 1000) * 3, double(i / 1000) * 3, i);
      entity->setDatabaseDefaults(&db);
      KyDbObjectId id;
      space->appendKyDbEntity(id, std::move(entity));
      ids.push_back(id);
    }
    space.close();
    for (std::int64_t i = 0; i < count; ++i) {
      KyDbOpenGuard<KyDbEntity> entity(ids[i], KyDbOpenMode::eForWrite);
      entity->setColorIndex(std::uint16_t(1 + i % 7));
      if (i % 2)
        entity->setLayer(layer);
    }
    for (KyDbObjectId id : ids) {
      KyDbEntity* entity = nullptr;
      if (kyDbOpenObject(entity, id, KyDbOpenMode::eForRead) == Kymo::eOk)
        entities.push_back(entity);
    }
  }
  ~Drawing()
  {
    for (KyDbEntity* entity : entities)
      entity->close();
  }
  KyDbDatabase db;
  std::vector<KyDbObjectId> ids;
  std::vector<KyDbEntity*> entities;
};

/// A counter's name: what is measured per thing drawn ("ns/entity").
std::string perThing(const char* measure, const char* per)
{
  return std::string(measure).append("/").append(per);
}

/// Runs `draw` (of `state.range(0)` items) once to warm the stream's
/// buffers up to their steady size, then measures it, counting the heap
/// allocations per item.
template <class Draw>
void measure(benchmark::State& state, const Drawing& drawing, const char* per, Draw draw)
{
  KyGiRecorder recorder(const_cast<KyDbDatabase*>(&drawing.db));
  CountingSink sink;
  recorder.setSink(&sink);
  recorder.begin();
  QorStreamKyGi stream(const_cast<KyDbDatabase*>(&drawing.db), &recorder.worldDraw());
  draw(stream);
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = gAllocations.load();
    draw(stream);
    allocations += gAllocations.load() - before;
  }
  recorder.end();
  recorder.setSink(nullptr);
  state.SetComplexityN(state.range(0));
  const double drawn = double(state.iterations()) * double(state.range(0));
  state.SetItemsProcessed(std::int64_t(drawn));
  state.counters[perThing("ns", per)] =
      benchmark::Counter(drawn, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters[perThing("allocs", per)] = double(allocations) / drawn;
  state.counters[perThing("primitives", per)] =
      double(sink.primitives) / (drawn + double(state.range(0)));
}

void BM_DrawThroughStream(benchmark::State& state)
{
  const Drawing drawing(state.range(0));
  measure(state, drawing, "entity", [&](QorStreamKyGi& stream) {
    for (KyDbEntity* entity : drawing.entities)
      stream.drawEntity(entity, true);
  });
}
BENCHMARK(BM_DrawThroughStream)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

/// What a family object does per part: push its properties, draw a line,
/// an arc, a polygon and a text through the host-style calls, pop.
void drawParts(QorStreamKyGi& stream, std::int64_t count, const KyDbObjectId layers[2])
{
  static const KyGePoint3d outline[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  static const KyGiTextStyle style;
  const KyGeMatrix3d step = KyGeMatrix3d::translation(KyGeVector3d(3, 0, 0));
  for (std::int64_t i = 0; i < count; ++i) {
    stream.pushModelTransform(step);
    stream.pushLayer(layers[i % 2]);
    stream.pushColorIndex(std::uint16_t(1 + i % 7));
    stream.line3d(outline[0], outline[2]);
    stream.circularArc(outline[0], 1.0, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.5,
                       kKyGiArcSimple);
    stream.polygon(4, outline);
    stream.text(outline[3], KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "Room", -1, false, style);
    stream.popColor();
    stream.popLayer();
    stream.popModelTransform();
  }
}

void BM_StreamPartsSteadyState(benchmark::State& state)
{
  const Drawing drawing(2);
  const KyDbObjectId layers[2] = {drawing.db.layerZero(), drawing.entities[1]->layerId()};
  measure(state, drawing, "part",
          [&](QorStreamKyGi& stream) { drawParts(stream, state.range(0), layers); });
}
BENCHMARK(BM_StreamPartsSteadyState)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
