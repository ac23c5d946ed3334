// QorGridElementFiling.h - the filing of the library's own level of a grid
// assembly element or style: its class version, then the fields of its data
// record, read aside and taken only when the record is whole and valid, so a
// damaged record leaves the object as it was.
#pragma once
#include <cstdint>
#include <string>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorEdifexFields.h"
#include "QorFilingConvention.h"

template <class Data>
Kymo::ErrorStatus qorQdfOutGridLevel(KyDbQdfFiler* filer, std::int16_t version, const Data& data)
{
  filer->writeInt16(version);
  QorQdfFieldWriter writer(filer);
  const_cast<Data&>(data).fields(writer);
  return filer->filerStatus();
}

template <class Data>
Kymo::ErrorStatus qorQdfInGridLevel(KyDbQdfFiler* filer, std::int16_t current, Data& data,
                                    const char* what)
{
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, current, version); es != Kymo::eOk)
    return es;
  Data read;
  QorQdfFieldReader reader(filer);
  read.fields(reader);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (!read.isValid())
    return qorQdfFail(filer, Kymo::eInvalidInput, std::string("a damaged ") + what);
  data = std::move(read);
  return Kymo::eOk;
}

template <class Data>
Kymo::ErrorStatus qorDxfOutGridLevel(KyDbDxfFiler* filer, const char* className,
                                     std::int16_t version, const Data& data)
{
  if (auto es = qorDxfOutVersion(filer, className, version); es != Kymo::eOk)
    return es;
  QorDxfFieldWriter writer(filer);
  const_cast<Data&>(data).fields(writer);
  return filer->filerStatus();
}

template <class Data>
Kymo::ErrorStatus qorDxfInGridLevel(KyDbDxfFiler* filer, const char* className,
                                    std::int16_t current, Data& data, const char* what)
{
  std::int16_t version = 0;
  if (auto es = qorDxfInVersion(filer, className, current, version); es != Kymo::eOk)
    return es;
  Data read;
  QorDxfFieldReader reader(filer);
  read.fields(reader);
  if (!reader.ok())
    return filer->filerStatus() != Kymo::eOk ? filer->filerStatus() : Kymo::eInvalidDxfCode;
  if (!read.isValid())
    return qorDxfFail(filer, Kymo::eInvalidInput, std::string("a damaged ") + what);
  data = std::move(read);
  return Kymo::eOk;
}

/// A presence switch, then the cut line when present.
template <class F, class Line>
void qorOptionalCutLineFields(F& f, int code, int kind, std::optional<Line>& line)
{
  int present = line ? 1 : 0;
  f.integer(code, present);
  if (present == 0)
    line.reset();
  else if (!line)
    line.emplace(kind);
  if (line)
    line->fields(f);
}
