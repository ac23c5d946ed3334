// QorUiDlgHatchPat.cpp - the pattern of a hatch component.
#include "QorUiDlgHatchPat.h"

#include <cstdio>
#include <filesystem>

#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyResBuf.h"
#include "KyUiPickDialogs.h"
#include "KyWinDialog.h"
#include "QorDefinitionFiles.h"
#include "QorDispComp.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"

namespace {

enum QorUiDlgHatchPatText : unsigned {
  kHatchCustomRow = 23518,
  kHatchPredefinedRow = 23519,
  kHatchSolidRow = 23520,
  kHatchUserDefinedRow = 23521,
  kHatchFileUnreadable = 23427,
  kHatchCustomNotFound = 23537
};
constexpr const char* kHatchPatternFile = "kymo.pat";
constexpr const char* kHatchSolidName = "SOLID";

/// The pattern types in the order of the type combo's rows.
constexpr int kHatchTypeRows[] = {QorDispCompHatch::kPredefined, QorDispCompHatch::kCustom,
                                  QorDispCompHatch::kUserDefined, QorDispCompHatch::kSolidFill};
// Runs parallel to kHatchTypeRows: the text at a position names the type at the same position
// there. A new type needs an entry in both arrays and a change to the row count of 4 in rowOfType
// and typeOfRow.
constexpr unsigned kHatchTypeTexts[] = {kHatchPredefinedRow, kHatchCustomRow, kHatchUserDefinedRow,
                                        kHatchSolidRow};

// The inverse of typeOfRow for known types: kUserDefined gives row 2. An unknown type falls to row
// 3, solid fill.
int rowOfType(int type)
{
  for (int row = 0; row < 4; ++row)
    if (kHatchTypeRows[row] == type)
      return row;
  return 3;
}

std::string formatted(unsigned id, const std::string& inserted)
{
  char text[1024];
  std::snprintf(text, sizeof text, qorPanelsText(id).c_str(), inserted.c_str());
  return text;
}

void enable(HWND dialog, int id, bool on)
{
  ::EnableWindow(::GetDlgItem(dialog, id), on);
}

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgHatchPat, QorRmCDialog)
ON_CBN_SELCHANGE(QorUiDlgHatchPat::kTypeCombo, onTypeChange)
ON_BN_CLICKED(QorUiDlgHatchPat::kPaletteButton, onPalette)
END_MESSAGE_MAP()

QorUiDlgHatchPat::QorUiDlgHatchPat(CWnd* parent)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent)
{
}

void QorUiDlgHatchPat::setHatch(const QorDispCompHatch& hatch)
{
  mType = hatch.patternType();
  mName = hatch.patternName();
  mDouble = hatch.isDouble();
}

void QorUiDlgHatchPat::getHatch(QorDispCompHatch& hatch) const
{
  // Picking "SOLID" among the predefined names means solid fill, so kPredefined with "SOLID" is
  // handed back as kSolidFill with an empty name and no double hatch.
  const bool solid = mType == QorDispCompHatch::kPredefined && mName == kHatchSolidName;
  hatch.setPatternType(solid ? QorDispCompHatch::kSolidFill : mType);
  hatch.setPatternName(solid ? std::string() : mName);
  hatch.setDouble(solid ? false : mDouble);
}

// An unreadable file brings a warning, but the dialog still opens. The names are cleared first, so
// reading again doesn't double them.
void QorUiDlgHatchPat::readPatternFile()
{
  mPatternNames.removeAll();
  const std::string path = qorFindSupportFile(kHatchPatternFile);
  if (qorReadPatternNames(path, mPatternNames) == QorPatternFileRead::kUnreadable)
    qorShowWarning(formatted(kHatchFileUnreadable, path).c_str());
}

BOOL QorUiDlgHatchPat::OnInitDialog()
{
  const BOOL result = QorRmCDialog::OnInitDialog();
  mTypeCombo.SubclassDlgItem(kTypeCombo, this);
  mNameCombo.SubclassDlgItem(kNameCombo, this);
  for (unsigned text : kHatchTypeTexts)
    mTypeCombo.AddString(qorPanelsText(text).c_str());
  readPatternFile();
  QorRmCString name;
  for (int i = 0; mPatternNames.getAt(i, name); ++i)
    mNameCombo.AddString(name.c_str());
  // Comes last because it selects rows by type and by name, which needs both combos filled.
  loadControls();
  return result;
}

// Carries mType, mName and mDouble into the controls. The type row must be set before
// enableControls runs, since that reads mType back from the combo and would otherwise replace it
// with the type of the old row.
void QorUiDlgHatchPat::loadControls()
{
  SetDlgItemText(kCustomEdit, mType == QorDispCompHatch::kCustom ? mName.c_str() : "");
  mTypeCombo.SetCurSel(rowOfType(mType));
  const int found = mNameCombo.FindStringExact(-1, mName.c_str());
  // A name missing from the file, such as a custom one, falls to the second row. If the list has
  // fewer than two names, this clears the selection, and OnOK then meets row -1.
  mNameCombo.SetCurSel(found >= 0 ? found : 1);
  ::CheckDlgButton(m_hWnd, kDoubleCheck, mDouble ? BST_CHECKED : BST_UNCHECKED);
  enableControls();
}

// The combo gives -1 when no row is selected; that and other rows outside 0 to 3 count as
// predefined.
int QorUiDlgHatchPat::typeOfRow(int row) const
{
  return row >= 0 && row < 4 ? kHatchTypeRows[row] : QorDispCompHatch::kPredefined;
}

// Does more than grey out controls: it first sets mType from the type combo, which is why
// onTypeChange and OnOK need no reading of their own.
void QorUiDlgHatchPat::enableControls()
{
  mType = typeOfRow(mTypeCombo.GetCurSel());
  const bool predefined = mType == QorDispCompHatch::kPredefined;
  const bool custom = mType == QorDispCompHatch::kCustom;
  const bool userDefined = mType == QorDispCompHatch::kUserDefined;
  enable(m_hWnd, kTypeCombo, true);
  enable(m_hWnd, kTypeLabel, true);
  enable(m_hWnd, kNameCombo, predefined);
  enable(m_hWnd, kNameLabel, predefined);
  enable(m_hWnd, kCustomEdit, custom);
  enable(m_hWnd, kCustomLabel, custom);
  enable(m_hWnd, kDoubleCheck, userDefined);
  enable(m_hWnd, kDoubleLabel, userDefined);
  enable(m_hWnd, kPaletteButton, !userDefined);
}

void QorUiDlgHatchPat::onTypeChange()
{
  enableControls();
}

void QorUiDlgHatchPat::onPalette()
{
  char* chosen = nullptr;
  // Leaving the palette without a choice keeps the type and name as they were.
  if (!kyedHatchPalletteDialog(mName.c_str(), true, chosen) || !chosen)
    return;
  // The text is copied before the host's string is released, as the tests below still need it.
  const std::string picked = chosen;
  kyutDelString(chosen);
  // "SOLID" is tested first, because the pattern file may list it too and it would then be taken
  // as predefined.
  if (picked == kHatchSolidName) {
    mType = QorDispCompHatch::kSolidFill;
    mName = picked;
  } else if (mPatternNames.findPosition(picked.c_str())) {
    mType = QorDispCompHatch::kPredefined;
    mName = picked;
  } else {
    mType = QorDispCompHatch::kCustom;
    // Other picks are taken as a pattern file, of which the bare name is kept: "brick.pat" becomes
    // "brick". OnOK adds the extension again when it searches.
    mName = std::filesystem::path(picked).stem().string();
  }
  loadControls();
}

void QorUiDlgHatchPat::OnOK()
{
  // Brings mType in line with the combo before the branches below depend on it.
  enableControls();
  mDouble = ::IsDlgButtonChecked(m_hWnd, kDoubleCheck) == BST_CHECKED;
  if (mType == QorDispCompHatch::kPredefined) {
    const int row = mNameCombo.GetCurSel();
    CString name;
    if (row >= 0)
      mNameCombo.GetLBText(row, name);
    // With no name selected there is no predefined pattern to keep, so the type becomes
    // user-defined and mName stays unchanged.
    if (row < 0)
      mType = QorDispCompHatch::kUserDefined;
    else
      mName = name;
  } else if (mType == QorDispCompHatch::kCustom) {
    const std::string typed = GetDlgItemText(kCustomEdit);
    char found[4096];
    // A typed "brick" is searched for as "brick.pat". When it isn't found, the user is warned, the
    // type falls back to user-defined, the earlier name stays and the dialog still closes.
    if (kyedFindFile((typed + ".pat").c_str(), found, sizeof found) != kKyEdNormal) {
      qorShowWarning(formatted(kHatchCustomNotFound, typed).c_str());
      mType = QorDispCompHatch::kUserDefined;
    } else {
      mName = typed;
    }
  }
  QorRmCDialog::OnOK();
}
