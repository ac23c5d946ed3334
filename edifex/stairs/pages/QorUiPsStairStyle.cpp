// QorUiPsStairStyle.cpp - the stair style and winder style sheets.
#include "QorUiPsStairStyle.h"

#include "EdifexApp.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorUiDlgStairStyleDict.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpStairStyleComponents.h"
#include "QorUiPpStairStylePages.h"

// Builds the tabbed sheets that edit stair styles and stair winder styles, one class for each. The
// work is done in the constructors, which name the style dictionary and then add the pages in the
// order they are to appear. The stair style sheet also hands its base a preview stair through
// createPreviewObject; the winder sheet has no preview override and no display override page.
IMPLEMENT_DYNAMIC(QorUiPsStairStyle, QorUiPsStyleBased)
IMPLEMENT_DYNAMIC(QorUiPsStairWinderStyle, QorUiPsStyleBased)

QorUiPsStairStyle::QorUiPsStairStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsStyleBased(qorEdifexApp(), kCaption, parent, "STAIRSTYLE", ids, 0, 3)
{
  addGeneralDictPage();
  addObjectPage(new QorUiPpStairStyleDesignRules);
  addObjectPage(new QorUiPpStairStyleComponents);
  addObjectPage(new QorUiPpStairStyleDimensions);
  addObjectPage(new QorUiPpStairStyleLandingExtensions);
  addObjectPage(new QorUiPpMaterialAssignment);
  addObjectPage(new QorUiPpClassificationAssignment);
  addCustomPages();
  addDisplayPropsOverridePage(QorDbStair::desc());
}

QorUiPsStairStyle::~QorUiPsStairStyle() = default;

KyDbEntity* QorUiPsStairStyle::createPreviewObject()
{
  KyDbObject* object = nullptr;
  // The cast rejects an object that opens but is not a stair style, so the viewer gets null
  // instead of a wrong preview.
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk || !QorDbStairStyle::cast(object))
    return nullptr;
  // release() gives up ownership here, so the stair passes to the caller.
  return qorStairStylePreview(object->objectId()).release();
}

QorUiPsStairWinderStyle::QorUiPsStairWinderStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsStyleBased(qorEdifexApp(), kCaption, parent, "STAIRWINDERSTYLE", ids, 0, 0)
{
  addGeneralDictPage();
  addObjectPage(new QorUiPpStairWinderStyle);
  addCustomPages();
}

QorUiPsStairWinderStyle::~QorUiPsStairWinderStyle() = default;
