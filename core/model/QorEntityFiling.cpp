// QorEntityFiling.cpp - host entities' records inside family objects.
#include "QorEntityFiling.h"

#include <string>

#include "KyDbQdfFiler.h"
#include "KyDbText.h"

namespace {

// Writes and reads an entity's colour, layer and linetype, a single-line text or an attribute as a
// plain run of filer fields. The fields carry no tags, so each reader has to take them in the
// order and widths its writer uses. The records nest: an attribute begins with a text, and a text
// begins with the properties. Readers fill a local record first and touch the entity only after
// the filer's status is eOk. That status is asked once, after the last read, which relies on the
// filer keeping an earlier failure.
struct PropertiesRecord {
  std::uint16_t color = 0;
  KyDbObjectId layer;
  KyDbObjectId linetype;

  void read(KyDbQdfFiler* filer)
  {
    filer->readUInt16(&color);
    filer->readHardPointerId(&layer);
    filer->readHardPointerId(&linetype);
  }
  void apply(KyDbEntity& entity) const
  {
    entity.setColorIndex(color, true);
    entity.setLayer(layer, true);
    entity.setLinetype(linetype, true);
  }
};

// Holds a text's fields between reading and applying. The text and attribute readers share it, so
// a field added here changes both records and needs its write in qorQdfOutText at the same place.
struct TextRecord {
  PropertiesRecord properties;
  std::uint8_t horizontal = 0;
  std::uint8_t vertical = 0;
  KyGePoint3d position;
  KyGePoint3d alignment;
  KyGeVector3d normal;
  double thickness = 0;
  double oblique = 0;
  double rotation = 0;
  double height = 0;
  double widthFactor = 0;
  std::string string;
  KyDbObjectId style;
  bool mirroredX = false;
  bool mirroredY = false;

  void read(KyDbQdfFiler* filer)
  {
    properties.read(filer);
    filer->readUInt8(&horizontal);
    filer->readUInt8(&vertical);
    filer->readPoint3d(&position);
    filer->readPoint3d(&alignment);
    filer->readVector3d(&normal);
    // The order of these five has to match the list in qorQdfOutText. They all have the same type,
    // so a swap in one list would read without an error and put, say, the height into the
    // rotation.
    for (double* value : {&thickness, &oblique, &rotation, &height, &widthFactor})
      filer->readDouble(value);
    filer->readString(&string);
    filer->readHardPointerId(&style);
    filer->readBool(&mirroredX);
    filer->readBool(&mirroredY);
  }
  void apply(KyDbText& text) const
  {
    properties.apply(text);
    text.setHorizontalMode(static_cast<KyDbText::HorzMode>(horizontal));
    text.setVerticalMode(static_cast<KyDbText::VertMode>(vertical));
    text.setPosition(position);
    text.setAlignmentPoint(alignment);
    text.setNormal(normal);
    text.setThickness(thickness);
    text.setOblique(oblique);
    text.setRotation(rotation);
    text.setHeight(height);
    text.setWidthFactor(widthFactor);
    text.setTextString(string);
    text.setTextStyle(style);
    text.mirrorInX(mirroredX);
    text.mirrorInY(mirroredY);
  }
};

} // namespace

Kymo::ErrorStatus qorQdfOutEntityProperties(KyDbQdfFiler* filer, const KyDbEntity& entity)
{
  filer->writeUInt16(entity.colorIndex());
  filer->writeHardPointerId(entity.layerId());
  return filer->writeHardPointerId(entity.linetypeId());
}

Kymo::ErrorStatus qorQdfInEntityProperties(KyDbQdfFiler* filer, KyDbEntity& entity)
{
  PropertiesRecord record;
  record.read(filer);
  if (filer->filerStatus() == Kymo::eOk)
    record.apply(entity);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorQdfOutText(KyDbQdfFiler* filer, const KyDbText& text)
{
  qorQdfOutEntityProperties(filer, text);
  filer->writeUInt8(text.horizontalMode());
  filer->writeUInt8(text.verticalMode());
  filer->writePoint3d(text.position());
  filer->writePoint3d(text.alignmentPoint());
  filer->writeVector3d(text.normal());
  for (double value :
       {text.thickness(), text.oblique(), text.rotation(), text.height(), text.widthFactor()})
    filer->writeDouble(value);
  filer->writeString(text.textString());
  filer->writeHardPointerId(text.textStyle());
  filer->writeBool(text.isMirroredInX());
  return filer->writeBool(text.isMirroredInY());
}

Kymo::ErrorStatus qorQdfInText(KyDbQdfFiler* filer, KyDbText& text)
{
  TextRecord record;
  record.read(filer);
  if (filer->filerStatus() == Kymo::eOk)
    record.apply(text);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorQdfOutAttribute(KyDbQdfFiler* filer, const KyDbAttribute& attribute)
{
  qorQdfOutText(filer, attribute);
  filer->writeString(attribute.tag());
  filer->writeBool(attribute.isInvisible());
  return filer->writeUInt16(static_cast<std::uint16_t>(attribute.fieldLength()));
}

Kymo::ErrorStatus qorQdfInAttribute(KyDbQdfFiler* filer, KyDbAttribute& attribute)
{
  // Reads through the record and not through qorQdfInText, which would change the attribute's text
  // before the tag, invisibility and field length are known to be readable.
  TextRecord text;
  text.read(filer);
  std::string tag;
  bool invisible = false;
  std::uint16_t fieldLength = 0;
  filer->readString(&tag);
  filer->readBool(&invisible);
  filer->readUInt16(&fieldLength);
  // Covers the text part and the three fields after it together; the setters below run for all of
  // them or for none.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  text.apply(attribute);
  attribute.setTag(tag);
  attribute.setInvisible(invisible);
  attribute.setFieldLength(fieldLength);
  return filer->filerStatus();
}
