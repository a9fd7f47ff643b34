/*
 * Multiplies a data set by giving each copy after the first a "~N" suffix on its ids and on the
 * names of its cue-point and waveform files. One function, suffixed(), makes the names both for
 * the files on disk and for the references in the content file, which is what keeps the two in
 * step. The content file is built in memory from the original and saved once; the options file is
 * copied as it is.
 */
#include "ProgrammeCopies.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <pugixml.hpp>
#include <sstream>

namespace {
// "04H_FOUR.flv" of copy 3 is "04H_FOUR~3.flv": the suffix goes before an extension.
QString suffixed(const QString& name, int copy) {
    // The first copy keeps its names, so its references stay as they were in the source.
    if (copy == 0)
        return name;
    const auto dot = name.lastIndexOf('.');
    const QString suffix = QStringLiteral("~%1").arg(copy);
    return dot < 0 ? name + suffix : name.left(dot) + suffix + name.mid(dot);
}

void suffix(pugi::xml_node node, const char* attribute, int copy) {
    pugi::xml_attribute value = node.attribute(attribute);
    // An attribute that is absent or empty stays so; a bare suffix would refer to something that
    // does not exist.
    if (value && *value.value())
        value.set_value(suffixed(QString::fromUtf8(value.value()), copy).toUtf8().constData());
}

void suffixList(pugi::xml_node node, const char* attribute, int copy) {
    pugi::xml_attribute value = node.attribute(attribute);
    if (!value || !*value.value())
        return;
    // Each id gets its own suffix: "a,b" in copy 2 becomes "a~2,b~2".
    QStringList ids = QString::fromUtf8(value.value()).split(',');
    for (QString& id : ids)
        id = suffixed(id, copy);
    value.set_value(ids.join(',').toUtf8().constData());
}

// Gives the copy's records and files their own names.
void rename(pugi::xml_node root, int copy) {
    for (pugi::xml_node waveForm : root.child("waveforms").children("waveform")) {
        // The two file attributes must change just as copyFiles() names the files: "x.xml" of copy
        // 1 is "x~1.xml" in both places.
        for (const char* attribute : {"id", "src", "cuePointsSrc"})
            suffix(waveForm, attribute, copy);
    }
    for (pugi::xml_node element : root.child("elements").children()) {
        // The src of an element is left alone, so all copies point at the same media.
        suffix(element, "id", copy);
        suffix(element, "waveform", copy);
        suffixList(element, "waveforms", copy);
    }
    for (pugi::xml_node chapter : root.child("chapters").children("chapter")) {
        suffix(chapter, "id", copy);
        for (pugi::xml_node section : chapter.children("section")) {
            suffix(section, "id", copy);
            suffix(section, "defaultMedia", copy);
            // The children refer to elements by id, and so take the suffix their elements got.
            for (pugi::xml_node child : section.children())
                suffix(child, "id", copy);
        }
    }
}

bool copyFiles(const QDir& from, const QDir& to, int copies) {
    for (const QString& name : from.entryList({"*.xml"}, QDir::Files)) {
        for (int copy = 0; copy < copies; ++copy) {
            // QFile::copy does not overwrite: a file already there under that name makes the whole
            // write fail.
            if (!QFile::copy(from.filePath(name), to.filePath(suffixed(name, copy))))
                return false;
        }
    }
    return true;
}

bool writeContent(const QString& from, const QString& to, int copies) {
    pugi::xml_document original;
    if (!original.load_file(from.toUtf8().constData()))
        return false;
    pugi::xml_document programme;
    programme.append_copy(original.document_element());
    pugi::xml_node root = programme.document_element();
    // Starts at 1, as the document already holds the original as copy 0.
    for (int copy = 1; copy < copies; ++copy) {
        pugi::xml_document another;
        // Taken from the original each time, not from the copy before, or the suffixes would pile
        // up as "x~1~2".
        another.append_copy(original.document_element());
        rename(another.document_element(), copy);
        // Only these lists grow; whatever else the root holds is there once, from the original.
        for (const char* list : {"waveforms", "elements", "chapters"}) {
            for (pugi::xml_node child : another.document_element().child(list).children())
                root.child(list).append_copy(child);
        }
    }
    return programme.save_file(to.toUtf8().constData());
}
} // namespace

bool ProgrammeCopies::write(const QString& source, const QString& target, int copies,
                            const QString& language) {
    const QDir from(source + "/data");
    QDir to(target);
    for (const QString& folder : {"data/" + language, QString("data/cuepoints"), QString("data/waveforms")}) {
        if (!to.mkpath(folder))
            return false;
    }
    to.cd("data");
    // Stops at the first step that fails, and what was written until then stays in the target.
    return QFile::copy(from.filePath("qel-options.xml"), to.filePath("qel-options.xml")) &&
           copyFiles(QDir(from.filePath("cuepoints")), QDir(to.filePath("cuepoints")), copies) &&
           copyFiles(QDir(from.filePath("waveforms")), QDir(to.filePath("waveforms")), copies) &&
           writeContent(from.filePath(language + "/content.xml"), to.filePath(language + "/content.xml"),
                        copies);
}
