#pragma once
// Prints the XML view's tree as it is shown: the rows that are expanded into view, the columns
// that are shown in their screen order and widths (scaled to the page), the header on every page.
class QPagedPaintDevice;
class QTreeView;

namespace xmlview {

// The number of pages printed; 0 when the device could not be painted on.
int PrintTree(QPagedPaintDevice &device, const QTreeView &tree);

} // namespace xmlview
