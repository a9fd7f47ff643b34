/*
 * Rewrites an image element's references to full paths under the asset's folder, or strips them
 * all and records a problem at the first one refused.
 */
#include "engine/assets/AnimatedAssetPictures.h"

#include "engine/io/Paths.h"

#include <pugixml.hpp>

namespace {
bool isOfFolder(const QString& picture) {
    // Escapes are not decoded here, so %2e%2e/a.png, which a URL reader takes as ../a.png, is
    // refused for its percent sign.
    return Paths::staysInside(picture) && !picture.contains('%');
}
} // namespace

AnimatedAssetPictures::AnimatedAssetPictures(const SourceLines& lines, QString folder)
    : m_lines(lines), m_folder(std::move(folder)) {}

void AnimatedAssetPictures::check(pugi::xml_node image) {
    std::vector<pugi::xml_attribute> references;
    for (pugi::xml_attribute attribute : image.attributes())
        if (const QString name = QString::fromUtf8(attribute.name());
            name == "href" || name.endsWith(":href"))
            references.push_back(attribute);
    const int line = m_lines.lineOf(image);
    std::vector<Picture> kept;
    for (pugi::xml_attribute& reference : references) {
        const QString picture = QString::fromUtf8(reference.value()).trimmed();
        if (picture.isEmpty())
            continue;
        if (isOfFolder(picture)) {
            kept.push_back({line, m_folder + picture});
            reference.set_value(kept.back().path.toUtf8().constData());
            continue;
        }
        m_problems.push_back({line, "<image> " + QString::fromUtf8(reference.name()) + "=\"" + picture +
                                        "\" is not a picture of the assets folder: it is refused"});
        // References already rewritten go too, and the return drops `kept`: with href="a.png" then
        // xlink:href="../b.png", neither picture reaches m_pictures. As a group, the element names
        // no picture but keeps its children.
        for (const pugi::xml_attribute& named : references)
            image.remove_attribute(named);
        image.set_name("g");
        return;
    }
    m_pictures.insert(m_pictures.end(), kept.begin(), kept.end());
}
