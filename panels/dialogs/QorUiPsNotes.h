// QorUiPsNotes.h - the notes sheet: the notes text of the objects and, for
// one object, its reference documents, with what the plug-ins add under "NOTES".
#pragma once
#include "QorUiPs.h"

class QorUiPsNotes : public QorUiPsObject {
  DECLARE_DYNAMIC(QorUiPsNotes)
public:
  static constexpr int kCaption = 23701;

  QorUiPsNotes(CWnd* parent, const KyDbObjectIdArray& ids);

  int isGenericSheet() override { return 1; }
};
