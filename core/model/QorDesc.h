// QorDesc.h - the sinks into which family objects describe themselves: one
// labelled value per property, each value turned into text by the library's
// formatters. QorDescInfo keeps the items and renders them as aligned lines.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyRxObject.h"

class KyDbDatabase;
class KyGePoint2d;
class KyGePoint3d;
class KyGeVector2d;
class KyGeVector3d;

/// Each add operation takes the item's label first; `unit` and `precision`
/// go unchanged to the length and angle formatters (-1: the drawing's own).
/// The value operations turn their value into text and hand it to `addText`.
class QorDesc : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorDesc)

  /// The label with an empty value, then one length item per axis.
  virtual void addCoordinates(const std::string& label, const KyGeVector3d& value, int unit = -1,
                              int precision = -1);
  virtual void addVector3d(const std::string& label, const KyGeVector3d& value, int unit = -1,
                           int precision = -1);
  virtual void addVector2d(const std::string& label, const KyGeVector2d& value, int unit = -1,
                           int precision = -1);
  /// A world point, shown in the working drawing's user coordinates.
  virtual void addPoint3d(const std::string& label, const KyGePoint3d& value, int unit = -1,
                          int precision = -1);
  virtual void addPoint2d(const std::string& label, const KyGePoint2d& value, int unit = -1,
                          int precision = -1);
  virtual void addText(const std::string& label, const std::string& text) = 0;
  virtual void addLength(const std::string& label, double value, int unit = -1, int precision = -1);
  virtual void addAngle(const std::string& label, double radians, int unit = -1,
                        int precision = -1);
  virtual void addInteger(const std::string& label, int value);
  /// An area or volume in the square or cube of the drawing's unit, shown as
  /// the drawing (the working one for null) shows them: in its display unit,
  /// to its places, with its suffix.
  void addArea(const std::string& label, double area, KyDbDatabase* database = nullptr);
  void addVolume(const std::string& label, double volume, KyDbDatabase* database = nullptr);
  /// The name of a symbol-table record; a null id or a record that doesn't
  /// open gives the host's text for the failure instead.
  virtual void addSymbolName(const std::string& label, KyDbObjectId id);
  /// A style or definition record as "name (description)" or "name"; the
  /// record's own name when preferred and set, else its dictionary key.
  /// Nothing when the id isn't a record that opens.
  virtual void addDictRecord(const std::string& label, KyDbObjectId id, bool preferRecordName);
  /// "class : handle (description)" or "class : handle" for an entity.
  virtual Kymo::ErrorStatus addEntity(const std::string& label, KyDbObjectId id) = 0;

protected:
  /// The axis labels of `addCoordinates`.
  static std::string axisLabel(int axis);
  /// The entity's text; the open status when it doesn't open.
  static Kymo::ErrorStatus entityText(KyDbObjectId id, std::string& text);
  /// The text for a failure status.
  static std::string failureText(Kymo::ErrorStatus status);
};

/// Collects the items as pairs of texts.
class QorDescInfo : public QorDesc {
public:
  KYRX_DECLARE_MEMBERS(QorDescInfo)

  void addText(const std::string& label, const std::string& text) override;
  /// Adds nothing and answers the open status when the entity doesn't open.
  Kymo::ErrorStatus addEntity(const std::string& label, KyDbObjectId id) override;

  int length() const { return static_cast<int>(mLabels.size()); }
  /// Empty outside 0 to length-1.
  std::string label(int index) const;
  std::string value(int index) const;
  void clear();
  /// One line per item, "\n" first, the labels right-aligned to the longest
  /// (at least 15 wide) and followed by " : " and the value.
  std::string toText() const;

private:
  std::vector<std::string> mLabels;
  std::vector<std::string> mValues;
};

/// Prints each item to the command line at once; serves the host's listing.
class QorDescListCmd : public QorDesc {
public:
  KYRX_DECLARE_MEMBERS(QorDescListCmd)

  /// The label on a line of its own, then one line per axis.
  void addCoordinates(const std::string& label, const KyGeVector3d& value, int unit = -1,
                      int precision = -1) override;
  void addText(const std::string& label, const std::string& text) override;
  /// An entity that doesn't open is listed with the text of the failure.
  Kymo::ErrorStatus addEntity(const std::string& label, KyDbObjectId id) override;
};
