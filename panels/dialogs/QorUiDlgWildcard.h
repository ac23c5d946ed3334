// QorUiDlgWildcard.h - asks for a wildcard that filters names, offering the
// ten used last (kept per caller in the user's settings); a check box turns
// filtering off, and the dialog then answers an empty text.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiDlgBase.h"

class QorUiDlgWildcard : public QorUiDlgBase {
public:
  static constexpr UINT kTemplate = 22879;
  static constexpr int kCombo = 22831;
  static constexpr int kUseCheck = 22819;
  static constexpr std::size_t kMaxRecent = 10;

  explicit QorUiDlgWildcard(CWnd* parent = nullptr);
  QorUiDlgWildcard(QorAppKpx* application, CWnd* parent);

  void defaultSectionName(std::string& out) const override { out = "Wildcard"; }
  /// The recent wildcards are read as the dialog opens and written only on OK.
  void loadOrSavePosition(bool load, int reason) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  /// The wildcard while filtering is on; an empty text otherwise.
  std::string getWildcard() const { return mUse ? mWildcard : std::string(); }
  bool getUseWildcards() const { return mUse; }
  /// Each caller keeps its own recent wildcards under its word; an empty word is ignored.
  void setSubKeyWord(const std::string& word);
  const std::string& getSubKeyWord() const { return mSubKeyWord; }
  /// The recent wildcards, the last used first.
  const std::vector<std::string>& recentWildcards() const { return mRecent; }

protected:
  void onUseToggled();
  void onComboKillFocus();
  DECLARE_MESSAGE_MAP()

private:
  std::string settingsKind() const;
  void loadRecent();
  void saveRecent() const;
  void fillCombo();
  CComboBox mCombo;
  std::vector<std::string> mRecent;
  std::string mWildcard;
  std::string mSubKeyWord = "Wildcards\\Default";
  bool mUse = true;
};
