// QorPanelsDemoGrips.h - what the demonstration objects' grips share: a grip
// that hands its move to the object's grip of its index, a factory that puts
// one on each of the object's grip points, the guide lines they draw and
// the reading of grip points that older records kept fewer of.
#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGiGeometry.h"
#include "QorDbAccessUtils.h"
#include "QorGripFactory.h"
#include "QorGripGlyph.h"

/// A guide from one point to another.
void qorDemoLine(KyGiWorldGeometry& geometry, const KyGePoint3d& from, const KyGePoint3d& to);
/// The grips a record of the version keeps: the first version kept fewer.
inline std::size_t qorDemoGripsFiledBy(std::int16_t version, std::size_t firstVersionGrips,
                                       std::size_t grips)
{
  return version < 2 ? firstVersionGrips : grips;
}
/// Reads the first `count` points a record keeps; the rest stay as they are.
Kymo::ErrorStatus qorDemoReadPoints(KyDbQdfFiler* filer, std::span<KyGePoint3d> points,
                                    std::size_t count);
/// The same from DXF, each point in group `group`: fewer than `count` is damage.
Kymo::ErrorStatus qorDemoReadPoints(KyDbDxfFiler* filer, int group, std::span<KyGePoint3d> points,
                                    std::size_t count);
/// Writes every point, in DXF each in group `group`.
Kymo::ErrorStatus qorDemoWritePoints(KyDbQdfFiler* filer, std::span<const KyGePoint3d> points);
Kymo::ErrorStatus qorDemoWritePoints(KyDbDxfFiler* filer, int group,
                                     std::span<const KyGePoint3d> points);

/// Appends a demonstration object placed with `placed` to the current space;
/// otherwise, or when it can't be appended, prints text `notPlacedText` with
/// why and gives the null id.
KyDbObjectId qorDemoAppendPlaced(std::unique_ptr<KyDbEntity> object, Kymo::ErrorStatus placed,
                                 int notPlacedText);
/// Asks for a location with text `locationText`; false when none was given.
bool qorDemoAskLocation(int locationText, KyGePoint3d& world);

/// Asks for a location and places a new demonstration object there; the
/// null id when none was given or it could not be placed.
template <class Demo> KyDbObjectId qorDemoPlace(int locationText, int notPlacedText)
{
  KyGePoint3d at;
  if (!qorDemoAskLocation(locationText, at))
    return {};
  auto demo = std::make_unique<Demo>();
  demo->setDatabaseDefaults(qorWorkingDatabase());
  const Kymo::ErrorStatus placed = demo->placeAt(at);
  return qorDemoAppendPlaced(std::move(demo), placed, notPlacedText);
}

/// One grip of a demonstration object: a move goes to the object's grip of its index.
template <class Demo> class QorGripDemoIndexed : public QorGrip {
public:
  QorGripDemoIndexed(QorGripFactory* factory, const KyDbEntity* entity, int index, int glyphKind)
      : QorGrip(factory, entity), mIndex(index)
  {
    auto glyph = std::make_shared<QorGripGlyph>(this, glyphKind);
    glyph->setColorFromSettings(0, 0);
    setGlyph(std::move(glyph));
  }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override
  {
    Demo* demo = Demo::cast(entity);
    return demo ? demo->moveGrip(mIndex, offset) : Kymo::eWrongObjectType;
  }

private:
  int mIndex;
};

/// A grip on each of the object's grip points, in their order, each given
/// its glyph and then what it carries (a constraint, dimension sets).
template <class Demo> class QorGripFactoryDemo : public QorGripFactory {
public:
  using GlyphKind = int (*)(int index);
  using Equip = void (*)(const Demo& demo, int index, QorGrip& grip);
  QorGripFactoryDemo(GlyphKind glyphKind, Equip equip)
      : QorGripFactory("QorPanelsDemo", Demo::desc(), false), mGlyphKind(glyphKind), mEquip(equip)
  {
  }
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double, const KyGeVector3d&,
                                QorGripPointArray2& grips) override
  {
    const Demo* demo = Demo::cast(entity);
    if (!demo)
      return Kymo::eWrongObjectType;
    const auto& points = demo->gripPoints();
    for (int index = 0; index < int(points.size()); ++index) {
      auto grip =
          std::make_shared<QorGripDemoIndexed<Demo>>(this, entity, index, mGlyphKind(index));
      grip->setGripPoint(points[std::size_t(index)]);
      mEquip(*demo, index, *grip);
      grips.push_back(std::move(grip));
    }
    return Kymo::eOk;
  }

private:
  GlyphKind mGlyphKind;
  Equip mEquip;
};
