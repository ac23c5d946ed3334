// QorUiWshtAnchorFree.cpp - the free-anchor page and worksheet.
#include "QorUiWshtAnchorFree.h"

#include <algorithm>
#include <cmath>

#include "KyGeContext.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbGeo.h"
#include "QorEdVars.h"
#include "QorPanelsApp.h"
#include "QorDlgItems.h"
#include "QorUiWshtAnchorValues.h"

namespace {

enum AnchorFreeText : unsigned {
  kNormalXLabel = 23413,
  kNormalYLabel = 23414,
  kNormalZLabel = 23415,
  kLocationXLabel = 23416,
  kLocationYLabel = 23417,
  kLocationZLabel = 23418,
  kRotationLabel = 23419,
  kDropTypedValues = 23579,
};
// Units set on the normal boxes after qorAnchorDistanceBox built them: a normal's components are
// parts of a direction, not lengths in the drawing.
constexpr int kNormalDecimalUnits = 2;
// Positions in mShown and in both stored sets: 0 to 2 location, 3 rotation, 4 to 6 normal. load
// picks the length tolerance by i < kRotationSlot, so the location has to stay in front.
constexpr int kRotationSlot = 3;
constexpr int kNormalSlot = 4;

// qorChangedVector works on vectors while a location is a point; this function and the next carry
// the three numbers across unchanged.
KyGePoint3d pointFrom(const KyGeVector3d& v)
{
  return KyGePoint3d(v.x, v.y, v.z);
}

KyGeVector3d vectorFrom(const KyGePoint3d& p)
{
  return KyGeVector3d(p.x, p.y, p.z);
}

} // namespace

// mShown points at this object's own boxes, so a copied editor would go on reading and filling the
// boxes of its source. The pointers give the loops one order over boxes of two types.
QorUiAnchorFreeEditor::QorUiAnchorFreeEditor()
    : mLocation{qorAnchorDistanceBox(kLocationXLabel), qorAnchorDistanceBox(kLocationYLabel),
                qorAnchorDistanceBox(kLocationZLabel)},
      mRotation(qorAnchorAngleBox(kRotationLabel)), mNormal{qorAnchorDistanceBox(kNormalXLabel),
                                                            qorAnchorDistanceBox(kNormalYLabel),
                                                            qorAnchorDistanceBox(kNormalZLabel)},
      mShown{&mLocation[0], &mLocation[1], &mLocation[2], &mRotation,
             &mNormal[0],   &mNormal[1],   &mNormal[2]}
{
  for (QorEditBoxDist& normal : mNormal)
    normal.units = kNormalDecimalUnits;
  // A variable that can't be read counts as on: world coordinates only.
  int worldUcs = 1;
  qorGetSysVarInt("WORLDUCS", &worldUcs);
  mUcsIsWorld = worldUcs != 0;
  mShowUcs = !mUcsIsWorld;
  // DDX_Radio counts the buttons of the group from kWorldRadio: 0 is world, 1 is the UCS.
  mChoice = mShowUcs ? 1 : 0;
  // Read once and kept: load adds this angle and apply subtracts it, so both have to use the same
  // value.
  mUcsRotation = qorGetUcsRotationAngle(qorWorkingDatabase());
}

// Later entities are compared with the first one and never replace its numbers: with X at 10 and
// then 12, slot 0 stays 10 and is marked varying in both sets.
void QorUiAnchorFreeEditor::load(const QorDbGeo& entity, bool first)
{
  const KyGePoint3d location = entity.location();
  const KyGeVector3d normal = entity.normal();
  const KyGePoint3d ucsLocation = qorWorldToUcsPoint(location);
  const KyGeVector3d ucsNormal = qorWorldToUcsVector(normal);
  const double world[kValueCount] = {location.x, location.y, location.z, entity.rotation(),
                                     normal.x,   normal.y,   normal.z};
  const double ucs[kValueCount] = {
      ucsLocation.x, ucsLocation.y, ucsLocation.z, entity.rotation() + mUcsRotation,
      ucsNormal.x,   ucsNormal.y,   ucsNormal.z};
  for (int i = 0; i < kValueCount; ++i) {
    if (first) {
      mWorld[i] = {world[i], false, false};
      mUcs[i] = {ucs[i], false, false};
      continue;
    }
    // The UCS set follows the world set: only world values are compared.
    const double tolerance =
        i < kRotationSlot ? qorAnchorLengthTolerance() : kQorAnchorAngleTolerance;
    if (std::fabs(mWorld[i].value - world[i]) > tolerance)
      mWorld[i].varies = mUcs[i].varies = true;
  }
}

// Works in the system now shown: the entity's own location and normal are converted to it, typed
// components replace theirs, and the result is converted back. mShowUcs therefore has to match the
// set the boxes were last filled from.
void QorUiAnchorFreeEditor::apply(QorDbGeo& entity) const
{
  KyGePoint3d location = entity.location();
  KyGeVector3d normal = entity.normal();
  if (mShowUcs) {
    location = qorWorldToUcsPoint(location);
    normal = qorWorldToUcsVector(normal);
  }
  QorEditBoxDist* const locationBoxes[3] = {mShown[0], mShown[1], mShown[2]};
  QorEditBoxDist* const normalBoxes[3] = {mShown[kNormalSlot], mShown[kNormalSlot + 1],
                                          mShown[kNormalSlot + 2]};
  // Guards the setters, so that a location or normal nobody typed is not rewritten with the
  // rounding of a trip to the UCS and back.
  const auto changed = [](QorEditBoxDist* const(&boxes)[3]) {
    return std::any_of(std::begin(boxes), std::end(boxes),
                       [](const QorEditBoxDist* box) { return box->isValueChanged(); });
  };
  // Unchanged components keep each entity's own: a partly typed point moves
  // every entity along the typed axes only.
  if (changed(locationBoxes)) {
    const KyGePoint3d movedTo = pointFrom(qorChangedVector(locationBoxes, vectorFrom(location)));
    entity.setLocation(mShowUcs ? qorUcsToWorldPoint(movedTo) : movedTo);
  }
  const KyGeVector3d turnedTo = qorChangedVector(normalBoxes, normal);
  // A typed zero vector has no direction: the entities keep their normals.
  if (changed(normalBoxes) && turnedTo.length() > KyGeContext::gTol.equalPoint())
    entity.setNormal(mShowUcs ? qorUcsToWorldVector(turnedTo) : turnedTo);
  // With a UCS rotation of 0.5, an entity at 0.2 is shown as 0.7; typing 1.0 stores 0.5.
  if (mShown[kRotationSlot]->isValueChanged())
    entity.setRotation(mShown[kRotationSlot]->value() - (mShowUcs ? mUcsRotation : 0.0));
}

// Fills the box objects, not the controls; a later UpdateData(FALSE) brings the values to the
// screen. Without `withMode` the boxes keep the allowVaries they already have.
void QorUiAnchorFreeEditor::showCoordinateSet(bool ucs, bool withMode)
{
  const Set& set = ucs ? mUcs : mWorld;
  for (int i = 0; i < kValueCount; ++i) {
    mShown[i]->setValue(set[i].value, set[i].changed);
    mShown[i]->varies = set[i].varies;
    if (withMode)
      mShown[i]->allowVaries = set[i].varies;
  }
}

void QorUiAnchorFreeEditor::exchange(CDataExchange* dx)
{
  for (int axis = 0; axis < 3; ++axis)
    qorDdxEditBox(dx, kLocation[axis], mLocation[axis]);
  qorDdxEditBox(dx, kRotation, mRotation);
  for (int axis = 0; axis < 3; ++axis)
    qorDdxEditBox(dx, kNormal[axis], mNormal[axis]);
  DDX_Radio(dx, kWorldRadio, mChoice);
}

void QorUiAnchorFreeEditor::initControls(CWnd* dialog) const
{
  if (mUcsIsWorld)
    qorEnableDlgItem(dialog, kUcsRadio, false);
  else
    qorHideDlgItem(dialog, kWorldOnly, true);
}

void QorUiAnchorFreeEditor::allowVaries()
{
  for (QorEditBoxDist* box : mShown)
    box->allowVaries = true;
}

// Tells the truth about the controls just after UpdateData(TRUE), which carries typed text into
// the boxes.
bool QorUiAnchorFreeEditor::anyShownChanged() const
{
  return std::any_of(mShown.begin(), mShown.end(),
                     [](const QorEditBoxDist* box) { return box->valueChanged; });
}

// The exchange brings in the new radio choice along with any typed text, which is why the old
// choice is saved first. Typed values are not converted to the other system: they are dropped, and
// the loaded numbers of that system take their place.
void QorUiAnchorFreeEditor::onCoordinateSystemClicked(CWnd* dialog)
{
  const int before = mChoice;
  // A refused text is said by its box; the switch goes on regardless.
  dialog->UpdateData(TRUE);
  if (mChoice == before)
    return;
  if (anyShownChanged() &&
      AfxMessageBox(qorPanelsText(kDropTypedValues).c_str(), MB_YESNO | MB_ICONQUESTION) == IDNO) {
    // On No the radio returns to the old choice, and the typed values stay in the boxes with their
    // changed marks.
    mChoice = before;
    dialog->UpdateData(FALSE);
    return;
  }
  mShowUcs = mChoice == 1;
  showCoordinateSet(mShowUcs, false);
  // The boxes now hold loaded numbers; a mark left standing would make apply write the first
  // entity's value to all the others.
  for (QorEditBoxDist* box : mShown)
    box->valueChanged = false;
  dialog->UpdateData(FALSE);
}

namespace {

// WM_COMMAND carries the control id in the low word of wParam and the notification code in the
// high word.
bool isCoordinateSystemClick(WPARAM wParam)
{
  const int id = LOWORD(wParam);
  return HIWORD(wParam) == BN_CLICKED &&
         (id == QorUiAnchorFreeEditor::kWorldRadio || id == QorUiAnchorFreeEditor::kUcsRadio);
}

} // namespace

// The page.

IMPLEMENT_DYNCREATE(QorUiPpAnchorFree, QorUiPpObject)

QorUiPpAnchorFree::QorUiPpAnchorFree() : QorUiPpObject(qorPanelsApp(), kTemplate, 0) {}

void QorUiPpAnchorFree::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  mEditor.exchange(dx);
}

// The boxes are filled before the base call because MFC's own dialog initialisation copies members
// to controls. The radio controls are adjusted after it, when they exist.
BOOL QorUiPpAnchorFree::OnInitDialog()
{
  mEditor.showCoordinateSet(mEditor.showsUcs(), false);
  QorUiPpObject::OnInitDialog();
  mEditor.initControls(this);
  return TRUE;
}

BOOL QorUiPpAnchorFree::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (!isCoordinateSystemClick(wParam))
    return QorUiPpObject::OnCommand(wParam, lParam);
  mEditor.onCoordinateSystemClicked(this);
  return TRUE;
}

// mLoaded turns true at the first object that is an entity, so a skipped object doesn't use up the
// first place.
void QorUiPpAnchorFree::loadFromObject(KyDbObject* object)
{
  const QorDbGeo* entity = QorDbGeo::cast(object);
  if (!entity)
    return;
  mEditor.load(*entity, !mLoaded);
  mLoaded = true;
}

void QorUiPpAnchorFree::applyToObject(KyDbObject* object)
{
  if (QorDbGeo* entity = QorDbGeo::cast(object))
    mEditor.apply(*entity);
}

// The constructor takes no objects, so this is where the page can ask whether several are being
// edited.
void QorUiPpAnchorFree::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    mEditor.allowVaries();
}

// The worksheet.

QorUiWshtAnchorFree::QorUiWshtAnchorFree(CWnd* parent, KyDbObjectId object)
    : QorUiWshtAnchorFree(parent, std::vector<KyDbObjectId>{object})
{
}

// The ids are known here, so all boxes may show "*VARIES*" from the start; loadFromObject then
// narrows that to the boxes whose values differ.
QorUiWshtAnchorFree::QorUiWshtAnchorFree(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorPanelsApp(), kTemplate, parent, ids)
{
  if (!isSingleObject())
    mEditor.allowVaries();
}

void QorUiWshtAnchorFree::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  mEditor.exchange(dx);
}

BOOL QorUiWshtAnchorFree::OnInitDialog()
{
  QorUiDlgWorksheetObject::OnInitDialog();
  mEditor.initControls(this);
  return TRUE;
}

BOOL QorUiWshtAnchorFree::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (!isCoordinateSystemClick(wParam))
    return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
  mEditor.onCoordinateSystemClicked(this);
  return TRUE;
}

void QorUiWshtAnchorFree::loadFromObject(KyDbObject* object)
{
  const QorDbGeo* entity = QorDbGeo::cast(object);
  if (!entity)
    return;
  // Counted here, not by the base: a skipped first object must not make
  // the next one a later one.
  mEditor.load(*entity, !mLoaded);
  mLoaded = true;
  // Repeated after each entity, so the boxes reflect the marks set by the latest one.
  mEditor.showCoordinateSet(mEditor.showsUcs(), true);
}

void QorUiWshtAnchorFree::applyToObject(KyDbObject* object)
{
  if (QorDbGeo* entity = QorDbGeo::cast(object))
    mEditor.apply(*entity);
}
