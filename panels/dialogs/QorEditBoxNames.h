// QorEditBoxNames.h - the edit boxes for a colour index (a number from 1 to
// 255 or one of the seven colour names) and for the name of a style or a
// symbol-table record, which must be a valid name not taken yet.
#pragma once
#include "QorEditBox.h"

class QorStrList;

/// The name of colour indexes 1 to 7 ("red" ... "white") and of by-block (0)
/// and by-layer (256) when `withNames`, else (and for every other index) the number.
std::string qorColorIndexText(int index, bool withNames);
/// Whether names of more than 31 characters are taken as typed (the working
/// drawing's extended names); while they are not, names are stored upper case.
bool qorLongSymbolNamesOn();

class QorEditBoxColor : public QorEditBox {
public:
  explicit QorEditBoxColor(const char* label);
  bool validateText(CWnd* source, bool showMessages) override;
  void showValue(CWnd* target) override;
  int pickInDrawing() override { return 3; }
  virtual int colorIndex() const { return mIndex; }
  virtual void setColorIndex(int index, bool markChanged);
  /// Reads a colour name or number; false (the index kept) with the message.
  bool parseText(const std::string& text, bool showMessages);

private:
  int mIndex = 0;
};

class QorEditBoxSymbolName : public QorEditBox {
public:
  explicit QorEditBoxSymbolName(const char* label);
  bool validateText(CWnd* source, bool showMessages) override;
  void showValue(CWnd* target) override;
  int pickInDrawing() override { return 0; }
  virtual std::string name() const { return mName; }
  virtual void setName(const std::string& name, bool markChanged);
  /// Names refused as reserved; the list stays the caller's.
  virtual void setTakenNames(QorStrList* names) { mTaken = names; }
  /// Names refused as in use; the list stays the caller's.
  virtual void setOtherTakenNames(QorStrList* names) { mOtherTaken = names; }
  /// Checks the name (trimmed in place) and stores it; false with the message.
  bool parseName(std::string& text, bool showMessages);
  UINT setNotifyMessage(UINT message) { return notifyMessage = message; }

private:
  bool refuse(unsigned messageId, const std::string& inserted, bool showMessages) const;
  std::string mName;
  QorStrList* mTaken = nullptr;
  QorStrList* mOtherTaken = nullptr;
};
