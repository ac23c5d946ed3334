// QorUiPsCwStyles.cpp - the style sheets of the grid elements.
#include "QorUiPsCwStyles.h"

#include <array>

#include "EdifexApp.h"
#include "QorCurtainWallStyles.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorUiCwComponentImages.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpCwStyleComponents.h"
#include "QorUiPpGridAssemblyOverrides.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpWindowAssemblyStyleDgnRules.h"

// Builds the style sheet of each grid element kind and the object its viewer shows. A constant
// kind table supplies the captions, classes and help ids, and each derived constructor hands the
// base its table and pictures, then calls addPages() with its own pages. The components and
// overrides pages share the sheet's pictures and its unnamed components. createPreviewObject()
// prefers a copy of the source element and falls back to a sample made from the style.
IMPLEMENT_DYNAMIC(QorUiPsGaElementStyle, QorUiPsStyleBased)
IMPLEMENT_DYNAMIC(QorUiPsCwLayoutStyle, QorUiPsGaElementStyle)
IMPLEMENT_DYNAMIC(QorUiPsCwUnitStyle, QorUiPsGaElementStyle)
IMPLEMENT_DYNAMIC(QorUiPsWinAssemblyStyle, QorUiPsGaElementStyle)

namespace {
// Gives the kind tables a function to store, so that desc() is called when a class is needed and
// not while the tables are being filled.
template <class T> const KyRxClass* classOf()
{
  return T::desc();
}
} // namespace

const QorGaStyleSheetKind QorUiPsCwLayoutStyle::kKind = {6844,
                                                         "CWLAYOUTSTYLE",
                                                         &classOf<QorDbCurtainWallLayoutStyle>,
                                                         &classOf<QorDbCurtainWallLayout>,
                                                         7330,
                                                         7332,
                                                         "CurtainWallStyleProps",
                                                         "CurtainWallLayoutStyleDictEditor"};
const QorGaStyleSheetKind QorUiPsCwUnitStyle::kKind = {
    6846, "CWUNITSTYLE", &classOf<QorDbCurtainWallUnitStyle>, &classOf<QorDbCurtainWallUnit>,
    7331, 7333,          "CurtainWallUnitStyleProps",         "CurtainWallUnitStyleDictEditor"};
const QorGaStyleSheetKind QorUiPsWinAssemblyStyle::kKind = {6887,
                                                            "WINASSEMBLYSTYLE",
                                                            &classOf<QorDbWindowAssemblyStyle>,
                                                            &classOf<QorDbWindowAssembly>,
                                                            7335,
                                                            7334,
                                                            "WindowAssemblyStypeProps",
                                                            "WindowAssemblyStyleDictEditor"};

// Kinds count from 1 and the array from 0, so kind 3 reads kCodes[2], which is 12. The range test
// comes before the access: kinds 0 and 7 give 0, which addPages() takes as no node to open.
int QorUiPsGaElementStyle::nodeCodeOfKind(int kind)
{
  constexpr std::array kCodes = {23, 1, 12, 14, 15, 16};
  return kind >= 1 && kind <= 6 ? kCodes[kind - 1] : 0;
}

// mKind is a reference, so the table must outlive the sheet; the derived sheets pass their static
// kKind. The source id is copied, so the caller's pointer is not kept. After the move the body has
// to use mImages, as the parameter is then empty.
QorUiPsGaElementStyle::QorUiPsGaElementStyle(const QorGaStyleSheetKind& kind, CWnd* parent,
                                             const KyDbObjectIdArray& ids,
                                             const KyDbObjectId* source,
                                             std::unique_ptr<QorUiGaCompImages> images)
    : QorUiPsStyleBased(qorEdifexApp(), kind.caption, parent, kind.sheetName, ids, 0, 3),
      mKind(kind), mSourceObjectId(source ? *source : KyDbObjectId()), mImages(std::move(images))
{
  // The infill icons come from the style groups of the style's own drawing.
  mImages->loadStyleImages(ids.empty() ? nullptr : ids.front().database());
}

QorUiPsGaElementStyle::~QorUiPsGaElementStyle() = default;

// Called from the derived constructors, once the base part has built the pictures and unnamed
// components whose addresses the pages take.
void QorUiPsGaElementStyle::addPages(QorUiPpGaStyleComponents* components, QorUiPpObject* rules,
                                     int initialKind)
{
  addGeneralDictPage();
  if (rules)
    addObjectPage(rules);
  mComponents = components;
  addObjectPage(components);
  // The help id is filed under the name of the page's actual class, so each kind's components page
  // has an entry of its own although the parameter has the base type.
  setPageHelpId(components->GetRuntimeClass()->m_lpszClassName, mKind.componentsHelp);
  // Takes the same pictures and unnamed components as the components page, so both pages work on
  // one set.
  auto* overrides = new QorUiPpGridAssemblyOverrides(mImages.get(), &mUnnamed);
  addObjectPage(overrides);
  setPageHelpId(overrides->GetRuntimeClass()->m_lpszClassName, mKind.overridesHelp);
  addObjectPage(new QorUiPpMaterialAssignment);
  addObjectPage(new QorUiPpClassificationAssignment);
  addCustomPages();
  addDisplayPropsOverridePage(mKind.elementClass());
  // An initial kind of 2 gives node 1: the node is set in the shared pictures and the components
  // page made active. With the default kind 0 the code is 0 and none of the three calls is made.
  if (const int code = nodeCodeOfKind(initialKind)) {
    mImages->setInitialSelection(code);
    SetActivePage(components);
    setRememberActivePage(0);
  }
}

// Null tells createPreviewObject() to use the style's sample instead. That happens when the source
// can't be opened, is of another element class or can't be cloned.
KyDbEntity* QorUiPsGaElementStyle::copyOfSource() const
{
  KyDbOpenGuard<QorDbGridAssembly> source(mSourceObjectId, KyDbOpenMode::eForRead);
  if (!source || !source->isKindOf(mKind.elementClass()))
    return nullptr;
  // The element's own copy: a new element would take only what the assembly
  // part of it copies, without its class's data.
  std::unique_ptr<QorDbGridAssembly> copy(static_cast<QorDbGridAssembly*>(source->clone()));
  if (!copy)
    return nullptr;
  // The layout is done on the copy, since the source is open for reading only.
  copy->updateLayout();
  // Ownership passes to the caller; until here the unique_ptr would free the copy.
  return copy.release();
}

KyDbEntity* QorUiPsGaElementStyle::createPreviewObject()
{
  if (!mSourceObjectId.isNull())
    if (KyDbEntity* copy = copyOfSource())
      return copy;
  KyDbObject* object = nullptr;
  // The class test must precede the cast to a grid element style below.
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk || !object ||
      !object->isKindOf(mKind.styleClass()))
    return nullptr;
  // The sheet holds the style open in its transaction, with the pages
  // applied: the sample is made from that object.
  std::unique_ptr<QorDbGridAssembly> sample =
      static_cast<const QorDbGridElementStyle*>(object)->sampleElement();
  // The sample may be null, and then null is returned. Only a sample of the kind's element class
  // is laid out.
  if (sample && sample->isKindOf(mKind.elementClass()))
    sample->updateLayout();
  return sample.release();
}

QorUiPsCwLayoutStyle::QorUiPsCwLayoutStyle(CWnd* parent, const KyDbObjectIdArray& ids,
                                           int initialKind, const KyDbObjectId* source)
    : QorUiPsGaElementStyle(kKind, parent, ids, source, std::make_unique<QorUiCwComponentImages>())
{
  // Null for the rules page: Components follows directly after the General page.
  addPages(new QorUiPpCwLayoutStyleComponents(&images(), &unnamedComponents()), nullptr,
           initialKind);
}

QorUiPsCwUnitStyle::QorUiPsCwUnitStyle(CWnd* parent, const KyDbObjectIdArray& ids, int initialKind,
                                       const KyDbObjectId* source)
    : QorUiPsGaElementStyle(kKind, parent, ids, source,
                            std::make_unique<QorUiCwUnitComponentImages>())
{
  addPages(new QorUiPpCwUnitStyleComponents(&images(), &unnamedComponents()), nullptr, initialKind);
}

QorUiPsWinAssemblyStyle::QorUiPsWinAssemblyStyle(CWnd* parent, const KyDbObjectIdArray& ids,
                                                 int initialKind, const KyDbObjectId* source)
    : QorUiPsGaElementStyle(kKind, parent, ids, source,
                            std::make_unique<QorUiWinAssemblyComponentImages>())
{
  // The rules page is the second argument here, but addPages() places it before the components
  // page.
  addPages(new QorUiPpWinAssemblyStyleComponents(&images(), &unnamedComponents()),
           new QorUiPpWindowAssemblyStyleDgnRules, initialKind);
}
