#pragma once

#include <QByteArray>

// The PDF writer embeds only the glyphs a document uses and marks each embedded font program as a subset by
// a tag before its name ("QTAAAA+LiberationMono"), but only in the font descriptor; readers take a font's
// name from its font dictionaries, whose BaseFont lacks the tag. This gives those dictionaries the tag of
// their font's descriptor, as a subset's name is written, and moves the cross-reference offsets along.
namespace PdfSubsetNames {

// The file with its subsets named; a file laid out otherwise than expected (no single cross-reference
// table, a font name carried by two subsets) is returned as it is.
QByteArray named(const QByteArray& pdf);

} // namespace PdfSubsetNames
