// QorUiPsBdgSection.cpp - the three building-section sheets and their pages.
#include "QorUiPsBdgSection.h"

#include "EdifexApp.h"
#include "QorUiPpClipVolumeDims.h"
#include "QorUiPpGeneral.h"

// Sets up the property sheets for section lines, elevation lines and generated sections, which
// differ in caption, key string and pages. Each sheet can be built for one open object or for a
// list of ids; either way the base class gets the data first and the constructor body then adds
// the pages through addBdgPages().
IMPLEMENT_DYNAMIC(QorUiPsBdgSectionLine, QorUiPsFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPsBdgElevLine, QorUiPsFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPsBdgSection, QorUiPsFloatingViewerBased)

namespace {

/// The General page, then for lines their volume's dimensions, then what
/// the plug-ins add; the sheet owns the pages.
void addBdgPages(QorUiPsObject& sheet, bool withDimensions)
{
  sheet.addObjectPage(new QorUiPpGeneralEnt);
  // Must stay between the General page and the custom pages, as pages are added in this order.
  if (withDimensions)
    sheet.addObjectPage(new QorUiPpClipVolumeDims);
  sheet.addCustomPages();
}

} // namespace

QorUiPsBdgSectionLine::QorUiPsBdgSectionLine(CWnd* parent, KyDbObject* object)
    : QorUiPsFloatingViewerBased(qorEdifexApp(), kCaption, parent, "BDGSECTIONLINE", object, 0)
{
  addBdgPages(*this, true);
}

QorUiPsBdgSectionLine::QorUiPsBdgSectionLine(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsFloatingViewerBased(qorEdifexApp(), kCaption, parent, "BDGSECTIONLINE", ids, 0)
{
  addBdgPages(*this, true);
}

QorUiPsBdgElevLine::QorUiPsBdgElevLine(CWnd* parent, KyDbObject* object)
    : QorUiPsFloatingViewerBased(qorEdifexApp(), kCaption, parent, "BDGELEVATIONLINE", object, 0)
{
  addBdgPages(*this, true);
}

QorUiPsBdgElevLine::QorUiPsBdgElevLine(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsFloatingViewerBased(qorEdifexApp(), kCaption, parent, "BDGELEVATIONLINE", ids, 0)
{
  addBdgPages(*this, true);
}

QorUiPsBdgSection::QorUiPsBdgSection(CWnd* parent, KyDbObject* object)
    : QorUiPsFloatingViewerBased(qorEdifexApp(), kCaption, parent, "BDGSECTION", object, 0)
{
  // A section has no dimensions page, so both of its constructors pass false; the two have to
  // agree, or the pages would depend on how the sheet was opened.
  addBdgPages(*this, false);
}

QorUiPsBdgSection::QorUiPsBdgSection(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsFloatingViewerBased(qorEdifexApp(), kCaption, parent, "BDGSECTION", ids, 0)
{
  addBdgPages(*this, false);
}
