// QorUiPsWallPartStyles.cpp - the sheets, pages and dictionary editors of
// endcap styles, wall modifier styles and cleanup group definitions.
#include "QorUiPsWallPartStyles.h"

#include "EdifexApp.h"
#include "QorDlgItems.h"
#include "QorEndcapPolylines.h"
#include "QorGeCompCurve2d.h"
#include "QorGePolyline2d.h"
#include "QorStreamKymo.h"

// Builds the property sheets for three small wall part styles, the pages that edit their numbers
// and flags, and the dictionary editors that list them. A sheet's constructor assembles its pages;
// each page copies values from the style into members on load and back on apply, with the dialog
// exchange between members and controls. For endcap and wall modifier styles one drawing function
// serves both the sheet's viewer and the dictionary editor, so the two previews agree. Cleanup
// group definitions go without a viewer in both places.
IMPLEMENT_DYNAMIC(QorUiPsEndcapStyle, QorUiPsStyleBased)
IMPLEMENT_DYNAMIC(QorUiPsWallModStyle, QorUiPsStyleBased)
IMPLEMENT_DYNAMIC(QorUiPsCleanupGroupDef, QorUiPsStyleBased)
IMPLEMENT_DYNAMIC(QorUiPpEndcapStyleDim, QorUiPpFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPpCleanupGroupDesignRules, QorUiPpFloatingViewerBased)

namespace {

constexpr unsigned kEndcapOffsetLabel = 3943;

/// The sheet's style, open for read inside its transaction, when it is a `Style`.
template <class Style> const Style* wallPartSheetStyle(QorUiPsStyleBased& sheet)
{
  // The result is null both when the style cannot be opened and when it is of another class, so
  // callers need a single test. The pointer belongs to the sheet's transaction and is not closed
  // here.
  KyDbObject* object = nullptr;
  if (sheet.getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  return Style::cast(object);
}

} // namespace

void qorDrawEndcapStyleSample(const QorDbEndcapStyle& style, QorUiViewerDrawable& drawable)
{
  // The helper hands over each outline already moved to its place in the stack, so the outlines
  // are drawn as they come, with no transform.
  qorForEachStackedEndcapOutline(style,
                                 [&](const QorGePolyline2d& outline) { drawable.curve(outline); });
}

void qorDrawWallModStyleSample(const QorDbWallModStyle& style, QorUiViewerDrawable& drawable)
{
  if (const QorGeCompCurve2d* profile = style.profile())
    drawable.curve(*profile);
}

// ---- sheets ----------------------------------------------------------------------

QorUiPsEndcapStyle::QorUiPsEndcapStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsStyleBased(qorEdifexApp(), kCaption, parent, "ENDCAPSTYLE", ids, 0, 0)
{
  // The general page goes in first, then the style's own page, then the custom ones.
  addGeneralDictPage();
  addObjectPage(new QorUiPpEndcapStyleDim());
  addCustomPages();
}

void QorUiPsEndcapStyle::updateViewer(QorUiViewerDrawable& drawable)
{
  // The pages go into the style first; the outlines are then the style's.
  QorUiPsStyleBased::updateViewer(drawable);
  if (const auto* style = wallPartSheetStyle<QorDbEndcapStyle>(*this))
    qorDrawEndcapStyleSample(*style, drawable);
}

QorUiPsWallModStyle::QorUiPsWallModStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsStyleBased(qorEdifexApp(), kCaption, parent, "WALLMODSTYLE", ids, 0, 0)
{
  addGeneralDictPage();
  addCustomPages();
}

void QorUiPsWallModStyle::updateViewer(QorUiViewerDrawable& drawable)
{
  // The base call comes first so that edits still on the pages are in the style before its profile
  // is read.
  QorUiPsStyleBased::updateViewer(drawable);
  if (const auto* style = wallPartSheetStyle<QorDbWallModStyle>(*this))
    qorDrawWallModStyleSample(*style, drawable);
}

QorUiPsCleanupGroupDef::QorUiPsCleanupGroupDef(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsStyleBased(qorEdifexApp(), kCaption, parent, "CLEANUPGROUPDEF", ids, 0, 0)
{
  // Turned off before any page is added; this class accordingly has no updateViewer of its own.
  setViewerEnabled(0);
  addGeneralDictPage();
  addObjectPage(new QorUiPpCleanupGroupDesignRules());
  addCustomPages();
}

// ---- endcap style dimensions -----------------------------------------------------

QorUiPpEndcapStyleDim::QorUiPpEndcapStyleDim()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      mOffset(qorEdifexText(kEndcapOffsetLabel).c_str(), QorEditBoxDist::kAny)
{
  // Ties the box to WindowProc below: without this message an accepted offset would neither mark
  // the page modified nor redraw the outlines.
  mOffset.notifyMessage = kValueCommitted;
}

void QorUiPpEndcapStyleDim::loadFromObject(KyDbObject* object)
{
  const auto* style = QorDbEndcapStyle::cast(object);
  // Only the first object loaded sets the box, so a later one cannot overwrite the offset shown.
  if (style && isFirstObjectLoad())
    mOffset.setValue(style->offset(), false);
}

void QorUiPpEndcapStyleDim::applyToObject(KyDbObject* object)
{
  auto* style = QorDbEndcapStyle::cast(object);
  // Mirrors the load: the offset is written to the first object applied, and further objects keep
  // their own.
  if (style && isFirstObjectApply())
    style->setOffset(mOffset.value());
}

void QorUiPpEndcapStyleDim::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  qorDdxEditBox(dx, kOffset, mOffset);
}

LRESULT QorUiPpEndcapStyleDim::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kValueCommitted) {
    SetModified(TRUE);
    // The viewer draws from the style and not from the box, so a new offset needs this refresh to
    // become visible.
    refreshViewer(true);
    return 1;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

// ---- cleanup group design rules --------------------------------------------------

QorUiPpCleanupGroupDesignRules::QorUiPpCleanupGroupDesignRules()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0)
{
}

void QorUiPpCleanupGroupDesignRules::loadFromObject(KyDbObject* object)
{
  const auto* definition = QorDbCleanupGroupDef::cast(object);
  if (!definition || !isFirstObjectLoad())
    return;
  // Held as int because DDX_Check exchanges an int check state; applying turns it back into a bool
  // with != 0.
  mFirstRule = definition->firstDesignRule() ? 1 : 0;
  mSecondRule = definition->secondDesignRule() ? 1 : 0;
}

void QorUiPpCleanupGroupDesignRules::applyToObject(KyDbObject* object)
{
  auto* definition = QorDbCleanupGroupDef::cast(object);
  // An object of another class, or one after the first, is left untouched, as in loading.
  if (!definition || !isFirstObjectApply())
    return;
  definition->setFirstDesignRule(mFirstRule != 0);
  definition->setSecondDesignRule(mSecondRule != 0);
}

void QorUiPpCleanupGroupDesignRules::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  // Runs in both directions: it sets the check boxes from the members when the page is shown and
  // reads them back when the page's data is saved.
  DDX_Check(dx, kFirstRule, mFirstRule);
  DDX_Check(dx, kSecondRule, mSecondRule);
}

// ---- dictionary editors ----------------------------------------------------------

QorUiDlgEndcapStyleDict::QorUiDlgEndcapStyleDict(CWnd* parent, QorDict* styles)
    : QorUiDlgWallPartStyleDict(parent, styles, "EndcapStyleDictEditor", &qorDrawEndcapStyleSample)
{
}

// The drawing function passed here is the one the sheet uses; the base class calls it with the
// selected style opened for read.
QorUiDlgWallModStyleDict::QorUiDlgWallModStyleDict(CWnd* parent, QorDict* styles)
    : QorUiDlgWallPartStyleDict(parent, styles, "WallModStyleDictEditor",
                                &qorDrawWallModStyleSample)
{
}

// The null drawing function makes the base class switch its viewer off, matching the sheet for
// these definitions.
QorUiDlgCleanupGroupDefDict::QorUiDlgCleanupGroupDefDict(CWnd* parent, QorDict* definitions)
    : QorUiDlgWallPartStyleDict(parent, definitions, "CleanupGroupDefDictEditor", nullptr)
{
}
