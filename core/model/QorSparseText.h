// QorSparseText.h - a text that takes one pointer while empty, for the texts
// (descriptions, user notes) that most objects never set.
#pragma once
#include <memory>
#include <string>

class QorSparseText {
public:
  QorSparseText() = default;
  QorSparseText(const QorSparseText& other) { assign(other.str()); }
  QorSparseText& operator=(const QorSparseText& other)
  {
    assign(other.str());
    return *this;
  }

  const std::string& str() const
  {
    static const std::string none;
    return mText ? *mText : none;
  }
  void assign(const std::string& text)
  {
    mText = text.empty() ? nullptr : std::make_unique<std::string>(text);
  }

private:
  std::unique_ptr<std::string> mText;
};
