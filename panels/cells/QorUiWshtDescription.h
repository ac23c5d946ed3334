// QorUiWshtDescription.h - the description and notes worksheets: one text of
// one or more building objects, shown as "*VARIES*" when the objects differ
// and then left as it is unless the user types another.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiDlgWorksheet.h"

/// The description of each edited building object (other objects are passed over).
class QorUiWshtDescription : public QorUiDlgWorksheetObject {
public:
  QorUiWshtDescription(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void defaultSectionName(std::string& out) const override { out = "DescriptionWorksheet"; }
  /// The first object's text; a later one that differs makes it "*VARIES*".
  void loadFromObject(KyDbObject* object) override;
  /// Writes the text unless it still reads "*VARIES*" (or "varies" in any case).
  void applyToObject(KyDbObject* object) override;
  /// The text in one line, without blanks at its ends.
  bool getCommandString(std::string& out) const override;
  /// The longest text the box takes; 0 for no limit.
  virtual int maxTextLength() const { return 255; }
  virtual std::string labelText() const;

  const std::string& text() const { return mText; }
  bool varies() const { return mVaries; }

protected:
  /// The object's text; false for an object the worksheet doesn't edit.
  virtual bool readText(const KyDbObject* object, std::string& text) const;
  virtual void writeText(KyDbObject* object) const;
  /// The message shown when typing reaches the limit.
  virtual unsigned tooLongMessage() const;

private:
  CEdit mEdit;
  std::string mText;
  bool mVaries = false;
  bool mLoaded = false;
  /// Noted at the first object applied: the text still stands for differing ones.
  bool mKeepEach = false;
};

/// The text note of each edited object.
class QorUiWshtNotes : public QorUiWshtDescription {
public:
  using QorUiWshtDescription::QorUiWshtDescription;

  BOOL OnInitDialog() override;
  void defaultSectionName(std::string& out) const override { out = "NotesWorksheet"; }
  int maxTextLength() const override { return 0; }
  std::string labelText() const override;

protected:
  /// An object without a note reads as an empty text.
  bool readText(const KyDbObject* object, std::string& text) const override;
  /// A note is added only for a text; one that can't be kept is said.
  void writeText(KyDbObject* object) const override;
  unsigned tooLongMessage() const override;
};
