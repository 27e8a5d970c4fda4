#include "viewer/engine/viewernotes.h"

namespace pagelyn {

QString ViewerNote::Caption() const
{
    return kind == Kind::Error ? ErrorCaption : InformationCaption;
}

ViewerNote ErrorNote(const QString &Text)
{
    return {ViewerNote::Kind::Error, Text};
}

ViewerNote InformationNote(const QString &Text)
{
    return {ViewerNote::Kind::Information, Text};
}

} // namespace pagelyn
