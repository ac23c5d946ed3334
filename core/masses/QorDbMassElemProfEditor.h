// QorDbMassElemProfEditor.h - in-place editing of the profile definition of
// an extrusion or a revolution: the definition is edited through a working
// copy shown at the element's size and centred on it; the element follows
// the edited profile's extents, growing and moving with them, and is put
// back on a definition when the edit ends.
#pragma once
#include <cstdint>
#include <memory>

#include "QorDbProfileDefEditor.h"

class QorDbMassElem;

/// The element sizes the profile's X and Y extents stand for.
struct QorMassElemProfSizes {
  Kymo::ErrorStatus (QorDbMassElem::*getX)(double&) const;
  Kymo::ErrorStatus (QorDbMassElem::*setX)(double);
  Kymo::ErrorStatus (QorDbMassElem::*getY)(double&) const;
  Kymo::ErrorStatus (QorDbMassElem::*setY)(double);
};

/// What the extrusion's and the revolution's components share.
class QorMassElemProfEditorComponent : public QorProfileDefEditorComponent {
public:
  /// Shows the element's definition at the element's size before the edit profile is made.
  Kymo::ErrorStatus beginEdit() override;
  /// The edit profile is laid out again from the element.
  Kymo::ErrorStatus onEditedObjectModified() override;
  /// The working copy takes the shape; the element takes the extents' size
  /// and moves as their centre moved.
  Kymo::ErrorStatus onEditEntityModified() override;
  /// A scaled edit goes into a new definition so that the shared one stays
  /// as it is; the element is put on the saved definition keeping its size.
  Kymo::ErrorStatus applyParams(const QorInplaceEditingParams* params) override;

  /// The working copy was scaled to the element's size (the user flag files it).
  bool scaled() const { return userFlag(); }
  Kymo::ErrorStatus setScaled(bool on) { return setUserFlag(on); }
  /// Points the element at the definition and gives it the sizes again
  /// (a new definition refits them).
  Kymo::ErrorStatus putOnDefinition(QorDbMassElem& element, KyDbObjectId definitionId, double x,
                                    double y) const;
  virtual const QorMassElemProfSizes& sizes() const = 0;

protected:
  /// How far the element moves, in its own coordinates, when the profile's
  /// extents change from (`before1`, `before2`) to (`after1`, `after2`),
  /// each pair as minimum-X/maximum-Y and maximum-X/minimum-Y corners.
  virtual KyGeVector3d shift(const KyGePoint2d& before1, const KyGePoint2d& before2,
                             const KyGePoint2d& after1, const KyGePoint2d& after2) const = 0;
  /// The element while the editor has it open; null otherwise.
  QorDbMassElem* element() const;

private:
  /// Where the working copy's insertion point stands in the edit profile of
  /// the given extents; false without a working copy of some size.
  bool shownInsertionPoint(const KyGePoint2d& upperLeft, const KyGePoint2d& lowerRight,
                           KyGePoint2d& point) const;
  /// The element's definition scaled to its sizes and centred on the
  /// origin becomes the shown profile, placed by the element's coordinate system.
  Kymo::ErrorStatus buildEditProfile();
};

class QorMassElemExtrnProfEditorComponent : public QorMassElemProfEditorComponent {
public:
  KYRX_DECLARE_MEMBERS(QorMassElemExtrnProfEditorComponent)
  static constexpr std::int16_t kCurrentVersion = 40;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The edit plane stays between the element's base and its width above it.
  bool planeOffsetOf(double& offset) const override;
  const QorMassElemProfSizes& sizes() const override;

protected:
  KyGeVector3d shift(const KyGePoint2d& before1, const KyGePoint2d& before2,
                     const KyGePoint2d& after1, const KyGePoint2d& after2) const override;
};

class QorMassElemRevnProfEditorComponent : public QorMassElemProfEditorComponent {
public:
  KYRX_DECLARE_MEMBERS(QorMassElemRevnProfEditorComponent)
  static constexpr std::int16_t kCurrentVersion = 40;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The edit plane runs through the element's base.
  bool planeOffsetOf(double& offset) const override;
  const QorMassElemProfSizes& sizes() const override;

protected:
  /// The profile's X runs along the element's Z, its Y away from the axis.
  KyGeVector3d shift(const KyGePoint2d& before1, const KyGePoint2d& before2,
                     const KyGePoint2d& after1, const KyGePoint2d& after2) const override;
};

/// What the two editors share: the element's sizes remembered when the edit
/// began, the component made for the element, and the element put back
/// when the edit is discarded.
class QorImpMassElemProfEditor : public QorImpProfileDefEditor {
public:
  static constexpr std::int16_t kCurrentVersion = 40;

  /// eInvalidInput unless the other is of the same class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Remembers the element's sizes, makes the working copy (scaled to the
  /// sizes when they differ from the definition's) and points the element
  /// at it: eInvalidInput without an element, eNoSuchShapeData for one
  /// without definition, or the status of reading or copying the definition.
  Kymo::ErrorStatus createComponents() override;
  /// The element goes back on its definition, at its sizes and place from before the edit.
  Kymo::ErrorStatus discardEdit() override;
  /// A saved edit keeps the place the element moved to with the profile.
  bool givesEcsBack() const override { return false; }

  double rememberedX() const { return mRememberedX; }
  double rememberedY() const { return mRememberedY; }

protected:
  virtual std::unique_ptr<QorMassElemProfEditorComponent> newComponent() const = 0;
  virtual const char* dxfClassName() const = 0;

private:
  Kymo::ErrorStatus remember(double x, double y);

  double mRememberedX = 30.0;
  double mRememberedY = 30.0;
};

class QorImpMassElemExtrnProfEditor : public QorImpMassElemProfEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemExtrnProfEditor)

protected:
  std::unique_ptr<QorMassElemProfEditorComponent> newComponent() const override;
  const char* dxfClassName() const override { return "QorImpMassElemExtrnProfEditor"; }
};

class QorImpMassElemRevnProfEditor : public QorImpMassElemProfEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemRevnProfEditor)

protected:
  std::unique_ptr<QorMassElemProfEditorComponent> newComponent() const override;
  const char* dxfClassName() const override { return "QorImpMassElemRevnProfEditor"; }
};

class QorDbMassElemExtrnProfEditor : public QorDbProfileDefEditor {
public:
  KYRX_DECLARE_MEMBERS(QorDbMassElemExtrnProfEditor)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbMassElemExtrnProfEditor();
  const KyRxClass* impBaseClass() const override { return QorImpMassElemExtrnProfEditor::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbMassElemExtrnProfEditor*& editor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbMassElemExtrnProfEditor*& editor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};

class QorDbMassElemRevnProfEditor : public QorDbProfileDefEditor {
public:
  KYRX_DECLARE_MEMBERS(QorDbMassElemRevnProfEditor)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbMassElemRevnProfEditor();
  const KyRxClass* impBaseClass() const override { return QorImpMassElemRevnProfEditor::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  static Kymo::ErrorStatus open(QorDbMassElemRevnProfEditor*& editor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbMassElemRevnProfEditor*& editor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};

/// A new editor record for the element's shape; null for shapes without a
/// profile definition to edit.
std::unique_ptr<QorDbProfileDefEditor> qorNewMassElemProfEditor(const QorDbMassElem& element);
