#pragma once

#include <QString>
#include <functional>
#include <typeindex>

class SectionView;

// Names a section view class and creates its instances. Two references are the same
// class when they name the same C++ type. A default-constructed reference is null.
class ViewClassRef {
public:
    ViewClassRef() = default;

    template <class ViewT> static ViewClassRef of(const QString& name) {
        ViewClassRef ref;
        ref.m_type = typeid(ViewT);
        ref.m_name = name;
        ref.m_create = [] {
            return static_cast<SectionView*>(new ViewT);
        };
        return ref;
    }

    bool isNull() const { return !m_create; }
    // A new instance; the caller owns it until it is added to the display tree.
    SectionView* create() const { return m_create ? m_create() : nullptr; }
    QString name() const { return isNull() ? QStringLiteral("null") : m_name; }

    bool operator==(const ViewClassRef& other) const { return m_type == other.m_type; }

private:
    std::type_index m_type = typeid(void);
    QString m_name;
    std::function<SectionView*()> m_create;
};
