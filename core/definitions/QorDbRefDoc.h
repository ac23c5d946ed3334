// QorDbRefDoc.h - reference documents, which name a document that belongs
// with a drawing object, and text notes, free texts kept with any object in
// its extension dictionary under "QOR_TEXT_NOTE".
#pragma once
#include <string>

#include "QorDbObject.h"

class QorDbRefDoc : public QorDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorDbRefDoc)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr std::size_t kLongestName = 255;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const std::string& documentName() const;
  /// eInvalidInput for an empty name, eStringTooLong past 255 bytes.
  Kymo::ErrorStatus setDocumentName(const std::string& name);

  static Kymo::ErrorStatus open(QorDbRefDoc*& document, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  std::string mName;
};

class QorDbTextNote : public QorDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorDbTextNote)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr const char* kKey = "QOR_TEXT_NOTE";

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Long texts go out in pieces that never split a character.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const std::string& text() const;
  Kymo::ErrorStatus setText(const std::string& text);

  static Kymo::ErrorStatus open(QorDbTextNote*& note, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  std::string mText;
};

/// Sets the object's note, adding one only for a text that isn't empty;
/// eInvalidInput when the note can't be kept. The object is open for write.
Kymo::ErrorStatus qorSetTextNote(KyDbObject* object, const std::string& text);
/// eKeyNotFound when the object has no note.
Kymo::ErrorStatus qorGetTextNote(const KyDbObject* object, std::string& text);
