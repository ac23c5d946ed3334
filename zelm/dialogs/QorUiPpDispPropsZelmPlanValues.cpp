// QorUiPpDispPropsZelmPlanValues.cpp - the door plan flag and the mass and
// sill distance pages.
#include "QorUiPpDispPropsZelmPlanValues.h"

#include <cmath>

#include "KyGeContext.h"
#include "QorRmWindows.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiControlHelpers.h"
#include "QorZelmDispProps.h"

// Edits single values of plan display properties: a flag added to the general opening page, and
// pages made of distance boxes. Each distance page registers its boxes in its constructor, pairing
// them with functions that read and write the record, and shared loops then load and apply them.
// The first object fills the boxes, later ones mark those that differ, and only edited boxes are
// written back. The mass pages add a switch that stores the opposite of the record's flag and
// enables the distance box.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsDoorPlanOther, QorUiPpDispPropsOpeningBase)
IMPLEMENT_DYNCREATE(QorUiPpDispPropsMassElemPlanOther, QorUiPpObject)
IMPLEMENT_DYNCREATE(QorUiPpDispPropsMassGroupPlanOther, QorUiPpObject)
IMPLEMENT_DYNCREATE(QorUiPpDispPropsOpeningSillPlanOther, QorUiPpObject)

namespace {

using MassElem = QorDbDispPropsZelmMassElemPlan;
using MassGroup = QorDbDispPropsZelmMassGroupPlan;
using Sill = QorDbDispPropsZelmOpeningSillPlan;

// In the order of the sill distances, not of the ids: the second box takes 30958.
constexpr std::array<unsigned, 4> kSillLabels = {30960, 30958, 30961, 30959};

std::string pageLabel(unsigned id)
{
  return qorTazmirLoadString(id);
}

} // namespace

// ------------------------------------------------------------ door plan

void QorUiPpDispPropsDoorPlanOther::loadFromObject(KyDbObject* object)
{
  QorUiPpDispPropsOpeningBase::loadFromObject(object);
  if (const auto* props = QorDbDispPropsZelmDoorPlan::cast(object))
    mDoorFlag = props->doorPlanFlag() ? 1 : 0;
}

void QorUiPpDispPropsDoorPlanOther::applyToObject(KyDbObject* object)
{
  QorUiPpDispPropsOpeningBase::applyToObject(object);
  // Records that are not door plans get only what the opening page writes.
  if (auto* props = QorDbDispPropsZelmDoorPlan::cast(object))
    props->setDoorPlanFlag(mDoorFlag != 0);
}

void QorUiPpDispPropsDoorPlanOther::DoDataExchange(CDataExchange* dx)
{
  QorUiPpDispPropsOpeningBase::DoDataExchange(dx);
  DDX_Check(dx, kDoorPlanFlag, mDoorFlag);
}

BOOL QorUiPpDispPropsDoorPlanOther::OnInitDialog()
{
  QorUiPpDispPropsOpeningBase::OnInitDialog();
  // The opening page's template keeps the flag hidden for the other records.
  if (CWnd* flag = GetDlgItem(kDoorPlanFlag))
    flag->ShowWindow(SW_SHOW);
  return TRUE;
}

// ------------------------------------------------------------ distances

QorUiPpZelmDistancePage::QorUiPpZelmDistancePage(UINT templateId, const KyRxClass* edited)
    : QorUiPpObject(qorTazmirApp(), templateId, 0), mEdited(edited)
{
}

void QorUiPpZelmDistancePage::addBox(QorEditBoxDist& box, Distance distance)
{
  // The address is kept, not a copy, so the box must be a member that lives as long as the page.
  // Both lists grow together, because entry i of one belongs to entry i of the other.
  mBoxes.push_back(&box);
  mDistances.push_back(std::move(distance));
}

bool QorUiPpZelmDistancePage::edits(const KyDbObject* object) const
{
  // Load and apply must pass this test first: the registered functions cast the object and use the
  // result without checking it for null.
  return object && object->isKindOf(mEdited);
}

void QorUiPpZelmDistancePage::loadDistances(const KyDbObject& object)
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  for (std::size_t i = 0; i < mBoxes.size(); ++i) {
    const double value = mDistances[i].get(object);
    // Later objects are compared with what the box holds, and nothing here clears the varying mark
    // again. Distances 10, 10 and 12 set the box to 10, pass the second, and mark it at the third,
    // 2 being above the tolerance.
    if (isFirstObjectLoad())
      mBoxes[i]->setValue(value, false);
    else if (std::fabs(mBoxes[i]->value() - value) > tolerance)
      mBoxes[i]->varies = true;
  }
}

void QorUiPpZelmDistancePage::onAddedToSheet()
{
  // With a single object there is nothing to differ from, so its boxes are not allowed the varying
  // state.
  if (isMultipleObjectEdit())
    for (QorEditBoxDist* box : mBoxes)
      box->allowVaries = true;
}

void QorUiPpZelmDistancePage::applyDistances(KyDbObject& object)
{
  // An untouched box is skipped, so objects with differing distances each keep their own. A
  // refused value is traced and the next box is still tried.
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    if (mBoxes[i]->isValueChanged())
      if (const Kymo::ErrorStatus es = mDistances[i].set(object, mBoxes[i]->value());
          es != Kymo::eOk)
        qorTraceError(es);
}

// ------------------------------------------------------------ mass plans

QorUiPpZelmMassPlanPage::QorUiPpZelmMassPlanPage(UINT templateId, const KyRxClass* edited,
                                                 UINT bitmap, FlagGet get, FlagSet set)
    : QorUiPpZelmDistancePage(templateId, edited), mDistance("", QorEditBoxDist::kNotNegative),
      mGetFlag(get), mSetFlag(set)
{
  // This has to be a named local: a temporary would be destroyed before the bitmap is set below.
  QorRmResourceSwitch resources(qorTazmirAppName());
  mPicture.setBitmaps(qorTazmirAppName(), {bitmap});
}

void QorUiPpZelmMassPlanPage::loadFromObject(KyDbObject* object)
{
  if (!edits(object))
    return;
  // The switch shows the first record's flag, inverted.
  if (isFirstObjectLoad())
    mCheck = mGetFlag(*object) ? 0 : 1;
  loadDistances(*object);
}

void QorUiPpZelmMassPlanPage::applyToObject(KyDbObject* object)
{
  if (!edits(object))
    return;
  applyDistances(*object);
  // Undoes the inversion made on loading: a record flag of true loads as mCheck 0, leaves the
  // distance box disabled, and is written back as true. There is no test for change, so all
  // records applied take the page's flag.
  if (const Kymo::ErrorStatus es = mSetFlag(*object, mCheck == 0); es != Kymo::eOk)
    qorTraceError(es);
}

void QorUiPpZelmMassPlanPage::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kDistanceBox, mDistance);
  // Lets a derived page attach further boxes within the same exchange.
  exchangeMoreBoxes(dx);
  DDX_Control(dx, kPicture, mPicture);
  DDX_Check(dx, kSwitch, mCheck);
}

BOOL QorUiPpZelmMassPlanPage::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  mPicture.showBitmap(0);
  // The box follows the switch, so it is enabled when the record's flag is off. The base call
  // above has already put mCheck on the button.
  qorUiEnableControl(this, kDistanceBox, mCheck != 0);
  return TRUE;
}

BOOL QorUiPpZelmMassPlanPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSwitch) {
    // A distance that does not check still lets the switch take effect.
    UpdateData(TRUE);
    // The exchange handles the boxes before the switch, so one stopped at a box never reaches
    // mCheck. Reading the button directly gives the right state either way.
    mCheck = IsDlgButtonChecked(kSwitch) ? 1 : 0;
    qorUiEnableControl(this, kDistanceBox, mCheck != 0);
    return TRUE;
  }
  return QorUiPpObject::OnCommand(wParam, lParam);
}

QorUiPpDispPropsMassElemPlanOther::QorUiPpDispPropsMassElemPlanOther()
    : QorUiPpZelmMassPlanPage(
          kTemplate, MassElem::desc(), 28833,
          [](const KyDbObject& o) { return MassElem::cast(&o)->planFlag(); },
          [](KyDbObject& o, bool on) { return MassElem::cast(&o)->setPlanFlag(on); })
{
  // The box is built by the shared base, but each mass page has its own wording, so the label is
  // set here.
  mDistance.label = pageLabel(30955);
  addBox(mDistance,
         {[](const KyDbObject& o) { return MassElem::cast(&o)->planDistance(); },
          [](KyDbObject& o, double v) { return MassElem::cast(&o)->setPlanDistance(v); }});
}

QorUiPpDispPropsMassGroupPlanOther::QorUiPpDispPropsMassGroupPlanOther()
    : QorUiPpZelmMassPlanPage(
          kTemplate, MassGroup::desc(), 28834,
          [](const KyDbObject& o) { return MassGroup::cast(&o)->planFlag(); },
          [](KyDbObject& o, bool on) { return MassGroup::cast(&o)->setPlanFlag(on); }),
      mMarker(pageLabel(30957).c_str(), QorEditBoxDist::kAny)
{
  mDistance.label = pageLabel(30956);
  addBox(mDistance,
         {[](const KyDbObject& o) { return MassGroup::cast(&o)->planDistance(); },
          [](KyDbObject& o, double v) { return MassGroup::cast(&o)->setPlanDistance(v); }});
  // Registering the marker box puts it through the same load and apply loops. The switch does not
  // affect it, as only kDistanceBox is enabled and disabled.
  addBox(mMarker, {[](const KyDbObject& o) { return MassGroup::cast(&o)->markerSize(); },
                   [](KyDbObject& o, double v) { return MassGroup::cast(&o)->setMarkerSize(v); }});
}

void QorUiPpDispPropsMassGroupPlanOther::exchangeMoreBoxes(CDataExchange* dx)
{
  // Without this the marker size would be loaded but neither shown nor read back from its box.
  qorDdxEditBox(dx, kMarkerBox, mMarker);
}

// ------------------------------------------------------------ sill plan

QorUiPpDispPropsOpeningSillPlanOther::QorUiPpDispPropsOpeningSillPlanOther()
    : QorUiPpZelmDistancePage(kTemplate, Sill::desc()),
      mSill{QorEditBoxDist(pageLabel(kSillLabels[0]).c_str(), QorEditBoxDist::kAny),
            QorEditBoxDist(pageLabel(kSillLabels[1]).c_str(), QorEditBoxDist::kAny),
            QorEditBoxDist(pageLabel(kSillLabels[2]).c_str(), QorEditBoxDist::kAny),
            QorEditBoxDist(pageLabel(kSillLabels[3]).c_str(), QorEditBoxDist::kAny)}
{
  // Boxes count from 0 and the record's distances from 1, so box 0 edits distance 1 and box 3
  // edits distance 4. i is captured by value because the functions run long after the loop has
  // ended.
  for (int i = 0; i < 4; ++i)
    addBox(mSill[std::size_t(i)],
           {[i](const KyDbObject& o) { return Sill::cast(&o)->sillDistance(i + 1); },
            [i](KyDbObject& o, double v) { return Sill::cast(&o)->setSillDistance(i + 1, v); }});
}

void QorUiPpDispPropsOpeningSillPlanOther::loadFromObject(KyDbObject* object)
{
  if (edits(object))
    loadDistances(*object);
}

void QorUiPpDispPropsOpeningSillPlanOther::applyToObject(KyDbObject* object)
{
  // The sill's setters take any value: their answers say nothing to keep.
  if (edits(object))
    applyDistances(*object);
}

void QorUiPpDispPropsOpeningSillPlanOther::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  // kBoxes must follow the order of mSill, or a value would appear in another distance's box.
  for (std::size_t i = 0; i < mSill.size(); ++i)
    qorDdxEditBox(dx, kBoxes[i], mSill[i]);
  DDX_Control(dx, kPicture, mPicture);
}

BOOL QorUiPpDispPropsOpeningSillPlanOther::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  // Stays in force until the function returns, and so covers the bitmap call below. The picture
  // was attached by the exchange in the base call above.
  QorRmResourceSwitch resources(qorTazmirAppName());
  mPicture.setBitmap(28527, 0, 0);
  return TRUE;
}
