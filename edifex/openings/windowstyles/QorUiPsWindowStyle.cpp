// QorUiPsWindowStyle.cpp - the window style sheet and the dictionary dialog
// of window styles.
#include "QorUiPsWindowStyle.h"

#include "QorEdifexStyles.h"
#include "QorUiPpWindowStyle.h"

// Fits the style sheet and dictionary dialog shared by doors and windows to windows. The dialog
// supplies the window style dictionary and opens a sheet on the style ids it is given; the sheet
// hands its base the caption, help topic and two newly allocated window pages.
IMPLEMENT_DYNAMIC(QorUiPsWindowStyle, QorUiPsOpenFillerStyle)

QorUiPsWindowStyle::QorUiPsWindowStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsOpenFillerStyle(
          parent, ids, {kCaption, "WINDOWSTYLE", QorOpenFillerKind::kWindow, kStdSizeHelpTopic},
          new QorUiPpWindowStyleDim(), new QorUiPpWindowStyleDgnRules())
{
}

QorUiDlgWindowStyleDict::QorUiDlgWindowStyleDict(CWnd* parent, QorDict* styles)
    : QorUiDlgOpenFillerStyleDict(parent, styles, QorOpenFillerKind::kWindow)
{
}

std::unique_ptr<QorDict> QorUiDlgWindowStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictWindowStyle>(database);
}

// The dialog passes itself as the sheet's parent; the caller owns the sheet.
std::unique_ptr<QorUiPsOpenFillerStyle>
QorUiDlgWindowStyleDict::createSheet(const KyDbObjectIdArray& ids)
{
  return std::make_unique<QorUiPsWindowStyle>(this, ids);
}
