/*
 * Loads a picture or an animated asset by path and holds it as its one child. Both kinds end the
 * same way: a callback first checks that its load is still the latest, then either show() swaps
 * the content in and completeSgnl reports true, or fail() empties the holder and reports false.
 * The display size is held apart from the content, so show() applies it again to whatever arrives.
 */
#include "engine/display/ContentLoader.h"

#include "engine/Log.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/assets/AnimatedAssetDrawing.h"
#include "engine/display/Bitmap.h"
#include "engine/io/Loader.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

namespace {
// An asset's file as a worker reads it: its drawing made there, or why the file could not
// be read.
struct ReadAsset {
    // Null when the file could not be read; error then says why.
    std::shared_ptr<AnimatedAssetDrawing> drawing;
    QString error;
};

// Runs on a worker, so the application object's thread is passed to the drawing explicitly.
ReadAsset readAsset(const LoadResult& result, const QString& pictureFolder) {
    if (!result.ok)
        return {nullptr, result.error};
    return {std::make_shared<AnimatedAssetDrawing>(result.data, QStringList{}, pictureFolder,
                                                   QCoreApplication::instance()->thread()),
            {}};
}
} // namespace

ContentLoader::ContentLoader(QGraphicsItem* parent) : Sprite(parent) {}

bool ContentLoader::isPicturePath(const QString& path) {
    return path.endsWith(".png", Qt::CaseInsensitive) || path.endsWith(".jpg", Qt::CaseInsensitive) ||
           path.endsWith(".jpeg", Qt::CaseInsensitive);
}

void ContentLoader::onArrival(std::function<void()> arrived) {
    completeSgnl.add([this, arrived = std::move(arrived)](bool ok) {
        if (ok)
            arrived();
        else
            Log::problem(errorLine());
    });
}

void ContentLoader::load(const QString& path) {
    m_path = path;
    // Numbers this load: if A gets 1 and B then gets 2, A's callback compares 1 with 2 and does
    // nothing. unload() raises the number too. The callbacks test the QPointer first, because the
    // holder may be gone by then.
    const quint64 generation = ++m_generation;
    QPointer<ContentLoader> self(this);
    auto current = [self, generation] {
        return self && self->m_generation == generation;
    };
    if (isPicturePath(path)) {
        Loader::loadImage(path, [self, current](const QImage& image, const LoadResult& result) {
            if (!current())
                return;
            if (!result.ok) {
                // With no reason given, errorLine() is just "Error: " and the path.
                self->fail(QString());
                return;
            }
            auto* bitmap = new Bitmap(image);
            self->show(bitmap, bitmap, nullptr);
            self->completeSgnl.dispatch(true);
        });
        return;
    }
    const QString file = AnimatedAsset::pathFor(path);
    Loader::loadParsed<ReadAsset>(
        file,
        [folder = AnimatedAsset::pictureFolder()](const LoadResult& result) {
            return readAsset(result, folder);
        },
        [self, current, file](ReadAsset read) {
            if (!current())
                return;
            if (!read.drawing) {
                self->fail("cannot read " + file + " (" + read.error + ")");
                return;
            }
            auto* asset = new AnimatedAsset();
            QString reason;
            const bool readable = asset->setDrawing(*read.drawing, &reason);
            // Logged before the asset can be deleted, so a refused asset's problems are reported
            // too.
            for (const SourceLines::Problem& problem : asset->problems())
                Log::problem(problem.describeIn(file));
            if (!readable) {
                delete asset;
                self->fail(reason);
                return;
            }
            self->show(asset, nullptr, asset);
            self->completeSgnl.dispatch(true);
        });
}

QString ContentLoader::errorLine() const {
    return "Error: " + m_path + (m_error.isEmpty() ? QString() : ": " + m_error);
}

// The reason is stored before the dispatch because the listener from onArrival() reads errorLine()
// during it.
void ContentLoader::fail(const QString& reason) {
    show(nullptr, nullptr, nullptr);
    m_error = reason;
    completeSgnl.dispatch(false);
}

void ContentLoader::unload() {
    ++m_generation;
    m_path.clear();
    show(nullptr, nullptr, nullptr);
}

// The content is the same object as whichever of bitmap and asset is not null; all three null
// empties the holder. The old child is deleted here, so pointers to it taken earlier become
// invalid.
void ContentLoader::show(Sprite* content, Bitmap* bitmap, AnimatedAsset* asset) {
    delete m_content;
    m_content = content;
    m_bitmap = bitmap;
    m_asset = asset;
    if (m_content) {
        addChild(m_content);
        applyDisplaySize();
    }
}

double ContentLoader::naturalWidth() const {
    if (m_bitmap)
        return m_bitmap->naturalWidth();
    return m_asset ? m_asset->naturalWidth() : 0;
}

double ContentLoader::naturalHeight() const {
    if (m_bitmap)
        return m_bitmap->naturalHeight();
    return m_asset ? m_asset->naturalHeight() : 0;
}

void ContentLoader::setDisplaySize(double width, double height) {
    m_displaySize.set(width, height);
    applyDisplaySize();
}

// With a box 200 wide this is 200 whatever is loaded, even nothing; without a box it is the
// natural width, 0 when empty.
double ContentLoader::displayWidth() const {
    return m_displaySize.width(naturalWidth());
}

double ContentLoader::displayHeight() const {
    return m_displaySize.height(naturalHeight());
}

void ContentLoader::applyDisplaySize() {
    if (!m_displaySize.isSet())
        return;
    if (m_bitmap)
        m_bitmap->setDisplaySize(displayWidth(), displayHeight());
    if (m_asset)
        m_asset->setDisplaySize(displayWidth(), displayHeight());
}
