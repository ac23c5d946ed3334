// QorUiPsDoorStyle.cpp - the door style sheet and the dictionary dialog of
// door styles.
#include "QorUiPsDoorStyle.h"

#include "QorEdifexStyles.h"
#include "QorUiPpDoorStyle.h"

// Binds the shared style sheet and dictionary dialog to doors: the sheet passes its base the
// door's form and its two door pages, and the dialog's overrides make the door dictionary and door
// sheet.
IMPLEMENT_DYNAMIC(QorUiPsDoorStyle, QorUiPsOpenFillerStyle)

QorUiPsDoorStyle::QorUiPsDoorStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsOpenFillerStyle(parent, ids,
                             {kCaption, "DOORSTYLE", QorOpenFillerKind::kDoor, kStdSizeHelpTopic},
                             new QorUiPpDoorStyleDim(), new QorUiPpDoorStyleDgnRules())
{
}

QorUiDlgDoorStyleDict::QorUiDlgDoorStyleDict(CWnd* parent, QorDict* styles)
    : QorUiDlgOpenFillerStyleDict(parent, styles, QorOpenFillerKind::kDoor)
{
}

std::unique_ptr<QorDict> QorUiDlgDoorStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictDoorStyle>(database);
}

// The dialog becomes the sheet's parent window; the caller owns the sheet through the returned
// pointer.
std::unique_ptr<QorUiPsOpenFillerStyle>
QorUiDlgDoorStyleDict::createSheet(const KyDbObjectIdArray& ids)
{
  return std::make_unique<QorUiPsDoorStyle>(this, ids);
}
