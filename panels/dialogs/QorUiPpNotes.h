// QorUiPpNotes.h - the Notes page: the text notes kept with the edited objects.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "QorUiPp.h"

class QorUiPpNotesText : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpNotesText)
public:
  static constexpr UINT kTemplate = 23048;
  static constexpr int kNotes = 22927;
  static constexpr int kSelectAll = 22758;

  QorUiPpNotesText();

  const std::string& notes() const { return mNotes; }
  bool notesVary() const { return mNotesVaries != 0; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CEdit mNotesEdit;
  std::string mNotes;
  int mSelectionStart = -1;
  int mSelectionEnd = -1;
  int mNotesVaries = 0;
};
