// QorPanelsDemoModes.cpp - PANELDEMO Modes: an object whose one grip has
// three edit modes, each with its own constraint, dimension set, cursor
// badge and prompt, built through the panel module's edit-mode switch as an
// element plug-in builds it.
#include "QorPanelsDemoModes.h"

#include <cmath>
#include <memory>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyEdSysVar.h"
#include "KyGeMatrix3d.h"
#include "KyGiEntityDraw.h"
#include "KyGiGeometry.h"
#include "QorClassInfoRecord.h"
#include "QorDbAccessUtils.h"
#include "QorFilingConvention.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditModeSwitch.h"
#include "QorGripManager.h"
#include "QorPanelsDemoConstrained.h"
#include "QorPanelsDemoGrips.h"
#include "QorPanelsDemoText.h"
#include "QorSpaces.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"

// Defines a drawing object that stores one grip point in drawing coordinates, and hooks up its
// grip modes and its graphics. fromRows turns object-axis coordinates into drawing points, and
// placement, mode building and drawing all go through it, so they follow the object's location and
// axes. The four filer methods carry the point after the base class's fields, and reading and
// writing must keep the same order. qorDemoRegisterModes connects addModes and drawModes to the
// class.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDemoModes, QorDbGeo, 25, 0, 893, []() -> KyRxObject* { return new QorDbDemoModes; },
    "QOR_DEMO_MODES", "QorPanelsDemo")
QOR_CLASS_INFO(QorDbDemoModes, QorDbGeo, gQorPanelsDemoModule, -1, -1);

namespace {

enum ModesText : unsigned {
  kModesLocation = 340,
  kModesPlaced = 341,
  kModesNotPlaced = 342,
  // Base of a run indexed by mode: the three names take 343 to 345 and the prompts start at 346,
  // so a fourth mode would need both runs renumbered.
  kModeNames = 343,   // one a mode, in mode order
  kModePrompts = 346, // one a mode, in mode order
  kModesGripLine = 103,
};
/// The badge of each mode: bitmaps of the test module, in mode order.
constexpr int kModeBadges = 340;

/// The grip starts on the circle of this radius, on the X axis.
constexpr double kRadius = 100;
constexpr double kOffset = 2;
// Written and read under this one group code; changing it would leave points in existing DXF files
// unread.
constexpr int kModesGripGroup = 10;

// In the object's own axes, not the drawing's; placeAt maps it through fromRows.
KyGePoint3d startInRows()
{
  return {kRadius, 0, 0};
}

/// The mode's constraint and its one dimension set, from the object's location.
std::unique_ptr<QorGripEditModeData> modeFor(const QorDbDemoModes& demo, QorDemoMode kind,
                                             QorGrip& grip)
{
  const KyGePoint3d centre = demo.fromRows(0, 0);
  // Subtracting the mapped origin cancels the location and leaves a pure direction. With unrotated
  // axes at (50, 20, 0), fromRows(1, 0) is (51, 20, 0) and x comes out as (1, 0, 0).
  const KyGeVector3d x = demo.fromRows(1, 0) - centre, y = demo.fromRows(0, 1) - centre;
  const KyGeVector3d z = x.crossProduct(y).normal();
  auto mode = std::make_unique<QorGripEditModeData>();
  auto setter = std::make_shared<QorGripDimSetValue>(&grip);
  const unsigned editable = QorGripDimensionsLength::kEditable | QorGripDimensionsLength::kFocal;
  switch (kind) {
  case QorDemoMode::kAlongX:
    mode->setConstraint(std::make_shared<QorGripConstrainToLine>(&grip, x));
    mode->addDimensionSet(
        new QorGripDimensionsLength(&grip, setter, centre, y, z, z, kOffset, 0, editable));
    break;
  case QorDemoMode::kAlongY:
    mode->setConstraint(std::make_shared<QorGripConstrainToLine>(&grip, y));
    // Starts from the grip's first position rather than the centre: a grip dragged 30 along Y from
    // there stands at (100, 30) in the object's axes, 30 away from this point.
    mode->addDimensionSet(new QorGripDimensionsLength(&grip, setter, demo.fromRows(kRadius, 0), -x,
                                                      z, z, kOffset, 0, editable));
    break;
  case QorDemoMode::kRound:
    // The circle gets no radius here, only its centre and normal; the angle dimension below is
    // given the same two, so both refer to one circle.
    mode->setConstraint(std::make_shared<QorGripConstrainToCircle>(&grip, centre, z));
    mode->addDimensionSet(new QorGripDimensionsAngle(
        &grip, setter, demo.fromRows(kRadius, 0), demo.fromRows(kRadius, 0), centre, z, z, kOffset,
        0, QorGripDimensionsAngle::kEditable | QorGripDimensionsAngle::kFocal));
    break;
  }
  // The enumerator's value picks the name, prompt and badge together: kRound is 2, giving texts
  // 345 and 348 and bitmap 342. Reordering QorDemoMode means reordering all three sets of
  // resources.
  const int index = int(kind);
  mode->setModeText(qorDemoText(kModeNames + unsigned(index)));
  mode->setPromptText(qorDemoText(kModePrompts + unsigned(index)));
  mode->setCursorBitmap(kModeBadges + index, "QorPanelsDemo");
  return mode;
}

int circleGlyph(int)
{
  return 1;
}

void addModes(const QorDbDemoModes& demo, int, QorGrip& grip)
{
  auto modes = std::make_unique<QorGripEditModeSwitch>(&grip);
  // Taken before the move below, which empties the local pointer; the modes are then added to the
  // switch through this reference.
  QorGripEditModeSwitch& sw = *modes;
  grip.setEditModeSwitch(std::move(modes));
  // Keep this list in QorDemoMode's order, as that is the order in which the modes are added.
  for (QorDemoMode kind : {QorDemoMode::kAlongX, QorDemoMode::kAlongY, QorDemoMode::kRound})
    sw.addMode(modeFor(demo, kind, grip));
}

/// The guides of the modes: both axes through the location and the circle.
bool drawModes(const KyDbEntity& entity, KyGiWorldDraw& draw)
{
  const auto* demo = QorDbDemoModes::cast(&entity);
  if (!demo)
    return true;
  KyGiWorldGeometry& geometry = draw.geometry();
  // The axes run from -100 to 200, so they pass beyond the circle on the positive side.
  qorDemoLine(geometry, demo->fromRows(-kRadius, 0), demo->fromRows(kRadius * 2, 0));
  qorDemoLine(geometry, demo->fromRows(0, -kRadius), demo->fromRows(0, kRadius * 2));
  const KyGePoint3d centre = demo->fromRows(0, 0);
  const KyGeVector3d x = demo->fromRows(1, 0) - centre, y = demo->fromRows(0, 1) - centre;
  geometry.circle(centre, kRadius, x.crossProduct(y).normal());
  // Uses the stored grip, not its start, so this line turns and stretches as the grip moves.
  qorDemoLine(geometry, centre, demo->gripPoints()[0]);
  return true;
}

} // namespace

// No location is applied yet, so the grip is at (100, 0, 0) until placeAt or a filer sets it.
QorDbDemoModes::QorDbDemoModes() : mGrip{startInRows()} {}

KyGePoint3d QorDbDemoModes::fromRows(double x, double y) const
{
  KyGeMatrix3d ecs;
  getEcs(ecs);
  return KyGePoint3d(x, y, 0).transformBy(ecs);
}

// The location has to be set first because fromRows reads the coordinate system that depends on
// it. Placed at (50, 20, 0) with unrotated axes, the grip goes to (150, 20, 0). Any earlier move
// of the grip is lost.
Kymo::ErrorStatus QorDbDemoModes::placeAt(const KyGePoint3d& location)
{
  if (auto es = setLocation(location); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mGrip[0] = fromRows(startInRows().x, startInRows().y);
  return Kymo::eOk;
}

// Adds the offset in drawing coordinates exactly as given; no mode's constraint is applied here,
// so the caller must pass an offset that is already constrained.
Kymo::ErrorStatus QorDbDemoModes::moveGrip(int index, const KyGeVector3d& offset)
{
  if (index != 0)
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mGrip[0] += offset;
  return recordGraphicsModified(true);
}

Kymo::ErrorStatus QorDbDemoModes::transformBy(const KyGeMatrix3d& matrix)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorDbGeo::transformBy(matrix); es != Kymo::eOk)
    return es;
  // The base class knows nothing of this point. Without the same matrix applied here, the grip
  // would stay behind when the object is moved or rotated.
  mGrip[0].transformBy(matrix);
  return Kymo::eOk;
}

void QorDbDemoModes::listData() const
{
  std::string names;
  for (unsigned i = 0; i < unsigned(kQorDemoModeCount); ++i)
    names += (i ? "/" : "") + qorDemoText(kModeNames + i);
  const KyGePoint3d& at = mGrip[0];
  // The text resource must hold conversions for an int, a string and three doubles, in that order.
  kyutPrintf(qorDemoText(kModesGripLine).c_str(), 0, names.c_str(), at.x, at.y, at.z);
}

Kymo::ErrorStatus QorDbDemoModes::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es =
          qorQdfOutVersionLevel(filer, kVersion, [&] { return QorDbGeo::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return qorDemoWritePoints(filer, mGrip);
}

Kymo::ErrorStatus QorDbDemoModes::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbDemoModes::desc());
  if (auto es = qorQdfInVersionLevel(
          filer, kVersion, [&] { return QorDbGeo::qdfInFields(filer); },
          [&](std::int16_t read) { setVersion(read); });
      es != Kymo::eOk)
    return es;
  // Read whole before it is taken: a record cut short leaves the grip as it was.
  Points read = mGrip;
  if (auto es = qorDemoReadPoints(filer, read, read.size()); es != Kymo::eOk)
    return qorQdfFail(filer, es);
  mGrip = read;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDemoModes::dxfOutFields(KyDbDxfFiler* filer) const
{
  // The class name and version passed here must match those in dxfInFields.
  if (auto es = qorDxfOutVersionLevel(filer, "QorDbDemoModes", kVersion,
                                      [&] { return QorDbGeo::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return qorDemoWritePoints(filer, kModesGripGroup, mGrip);
}

Kymo::ErrorStatus QorDbDemoModes::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = qorDxfInVersionLevel(
          filer, "QorDbDemoModes", kVersion, [&] { return QorDbGeo::dxfInFields(filer); },
          [&](std::int16_t read) { setVersion(read); });
      es != Kymo::eOk)
    return es;
  // Works on a copy, as in qdfInFields, so a failed read does not disturb the stored grip.
  Points read = mGrip;
  if (auto es = qorDemoReadPoints(filer, kModesGripGroup, read, read.size()); es != Kymo::eOk)
    return es;
  mGrip = read;
  return Kymo::eOk;
}

void qorDemoRegisterModes()
{
  // Without a grip manager the factory is skipped, yet the drawing function is still registered,
  // so the object's guides can show.
  if (QorGripManager* grips = qorGripManager())
    grips->registerGripFactory(
        std::make_unique<QorGripFactoryDemo<QorDbDemoModes>>(&circleGlyph, &addModes));
  kygiRegisterEntityDraw(QorDbDemoModes::desc(), &drawModes);
}

void qorDemoUnregisterModes()
{
  kygiRegisterEntityDraw(QorDbDemoModes::desc(), nullptr);
}

void qorDemoPlaceModes()
{
  const KyDbObjectId id = qorDemoPlace<QorDbDemoModes>(kModesLocation, kModesNotPlaced);
  // A null id prints nothing here; the text for a failed placement was already handed to
  // qorDemoPlace.
  if (!id.isNull())
    kyutPrintf(qorDemoText(kModesPlaced).c_str(), id.handle().text().c_str());
}
