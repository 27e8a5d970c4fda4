#pragma once
// A decoder result as the built-in viewer reads it: a compact node tree parsed from the result
// XML (one result, or several inside Multi_Decoder_Result), and the viewer's row tree over it.
// Top-level rows are the messages; their field rows are made when a message is first needed,
// and attributes a field lacks ("pos", "datlen") are derived into its node as the rows are made.
// Plain data and rules, no widgets: the frame and its item model only call this.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace results {

constexpr std::uint32_t None = 0xFFFFFFFFu;

// A slice of the document's text store.
struct TextRef
{
    std::uint32_t offset;
    std::uint32_t length;
};

// Kept small: a result of a million fields holds some two million of these.
struct ResultNode
{
    ResultNode() : pos{0, 0} {}
    enum Kind : std::uint8_t { Element, Text, CData };
    Kind kind = Element;
    bool hasPos = false;
    bool hasDatLen = false;
    bool hasDr = false;
    std::uint32_t name = None; // index into the name table; elements only
    std::uint32_t firstChild = None;
    std::uint32_t nextSibling = None;
    union {
        TextRef pos;  // elements
        TextRef text; // text and CDATA nodes
    };
    TextRef datLen{0, 0};
    TextRef dr{0, 0};
};

// The parsed document. Comments and processing instructions are not kept; whitespace-only text
// between elements is dropped, a whitespace text that is an element's whole content stays.
class ResultDocument
{
public:
    static std::optional<ResultDocument> Parse(const QByteArray &Xml, QString *Error = nullptr);

    std::uint32_t Root() const { return m_nodes.empty() ? None : 0; }
    const ResultNode &Node(std::uint32_t Index) const { return m_nodes[Index]; }
    std::size_t NodeCount() const { return m_nodes.size(); }
    QByteArray Name(std::uint32_t Index) const;
    bool NameIs(std::uint32_t Index, const char *Name) const;
    bool NameIsNoCase(std::uint32_t Index, const char *Name) const;
    QByteArray Text(TextRef Ref) const { return QByteArray(m_text.data() + Ref.offset, qsizetype(Ref.length)); }
    // Valid until the document next changes.
    QByteArrayView TextView(TextRef Ref) const { return QByteArrayView(m_text.data() + Ref.offset, qsizetype(Ref.length)); }
    bool HasChildren(std::uint32_t Index) const { return m_nodes[Index].firstChild != None; }
    bool HasExactlyOneChild(std::uint32_t Index) const;

    // Derived attributes are written here, so every later read sees them.
    void SetPos(std::uint32_t Index, TextRef Pos);
    void SetDatLen(std::uint32_t Index, const QByteArray &Value);

    // Heap bytes the document holds, for the memory figures.
    std::size_t MemoryBytes() const;

private:
    friend class ResultParser;
    TextRef Store(const char *Data, std::size_t Length);

    std::vector<ResultNode> m_nodes;
    std::vector<QByteArray> m_names;
    std::string m_text;
};

// Attribute readers of the viewer.
QByteArray PosText(const ResultDocument &Doc, std::uint32_t Node);
// 0 when missing or not an integer (digits with at most one "-" in front).
std::int32_t DatLen(const ResultDocument &Doc, std::uint32_t Node);
// A single blank when missing; "\n" pairs are left as written. Valid until the document changes.
QByteArrayView DrText(const ResultDocument &Doc, std::uint32_t Node);
// "NULL" for dummy_tag_inserted_by_qv, empty for a node that is no element.
QByteArray ParamName(const ResultDocument &Doc, std::uint32_t Node);
// The first child's text; CDATA without characters below 32; a single blank otherwise. Valid
// until the document changes.
QByteArrayView ValueText(const ResultDocument &Doc, std::uint32_t Node);

// The encoding a result's XML declaration names; empty without one.
QByteArray DeclaredEncoding(QByteArrayView Xml);
// A result's text as UTF-8: converted from the encoding its declaration names, or, without a
// declaration, from Windows-1252 when it is not UTF-8. An encoding the XML parser does not know
// leaves the text as it is.
QByteArray ResultTextAsUtf8(const QByteArray &Xml);

// Texts longer than a pane lays out at once are shown cut, with a note saying so.
inline constexpr qsizetype CellTextLimit = 1024;
inline constexpr qsizetype BoxTextLimit = 16 * 1024;
// The note after a text of Length bytes that was cut: on the same line, or, in a box where the
// end of a long line is out of sight, on a line of its own.
QString CutNote(qsizetype Length, bool OwnLine = false);
// The longest start of UTF-8 Text of at most Limit bytes that splits no character.
QByteArrayView Utf8Prefix(QByteArrayView Text, qsizetype Limit);
// UTF-8 Text as shown in a pane: its first Limit bytes, and the cut note when it is longer.
QString ShownText(QByteArrayView Text, qsizetype Limit, bool NoteOnOwnLine = false);
// UTF-8 Text with every line longer than Limit bytes cut, the note in place of its rest.
QByteArray WithLongLinesCut(QByteArrayView Text, qsizetype Limit);

// The byte part of a "pos" text (before the first "."); none when there is no "." or the part
// is not a decimal integer.
std::optional<std::int32_t> PosByte(const QByteArray &Pos);
// The digit after the first "."; none when it is missing or no digit.
std::optional<int> PosBit(const QByteArray &Pos);
// Bytes a field of DatLenBits bits covers when it starts at bit Bit of its first byte; at least 1.
std::uint32_t ByteSpan(std::int32_t DatLenBits, int Bit);
// "bytes.bits" of a length in bits, read as an unsigned 32-bit number (21 gives 2.5).
QByteArray LenText(std::int32_t DatLenBits);

struct ResultRow
{
    std::uint32_t node = None;
    std::uint32_t parent = None; // row; None for a top-level row
    std::uint32_t childBegin = 0; // into the child index
    std::uint32_t childCount = 0;
    std::uint32_t indexInParent = 0;
    std::int32_t resultNo = 0;
    std::int32_t bytePos = -1;
    std::uint32_t inputData = None; // node of the input-data element; top-level rows only
    bool built = false;
    bool cut = false; // the rows below stop at a field whose "pos" could not be read
};

class ResultTree
{
public:
    // Parses Xml and fills RowCount top-level rows (all message rows are built at once for at
    // most 100 top-level rows). None when the text is not well-formed or a message's "pos" is
    // unreadable.
    static std::optional<ResultTree> Load(const QByteArray &Xml, std::int32_t RowCount, QString *Error = nullptr);

    const ResultDocument &Document() const { return m_doc; }
    std::uint32_t TopLevelCount() const { return m_topCount; }
    std::size_t RowCount() const { return m_rows.size(); }
    const ResultRow &Row(std::uint32_t Index) const { return m_rows[Index]; }
    std::uint32_t Child(std::uint32_t Row, std::uint32_t N) const;
    // A top-level row that is not built yet but whose message has field nodes.
    bool MayHaveChildren(std::uint32_t Row) const;

    // Builds the field rows of a top-level row; false when a field's "pos" was unreadable (the
    // rows made so far stay, and the row counts as built so that they are not made twice).
    bool PopulateRow(std::uint32_t Row);
    // PopulateRow of every top-level row; false when any failed.
    bool BuildAllRows();
    bool AllBuilt() const { return m_allBuilt; }
    // Some message's rows were cut short by an unreadable "pos".
    bool HasCutRows() const { return m_hasCutRows; }

    // Rows in depth-first order; None past the end.
    std::uint32_t NextRow(std::uint32_t Row) const;
    std::uint32_t PreviousRow(std::uint32_t Row) const;

    // Cell texts of the six columns; long values and descriptions are cut. A row whose rows
    // below were cut shows no length, as it is not complete.
    QString CellText(std::uint32_t Row, int Column) const;
    // The row's input data as normalised hex digits, from it or its nearest ancestor with one.
    QByteArray RowInputHex(std::uint32_t Row) const;

    std::size_t MemoryBytes() const;

private:
    explicit ResultTree(ResultDocument Doc) : m_doc(std::move(Doc)) {}
    bool BuildTree(std::int32_t RowCount, QString *Error);
    bool AddChildRows(std::uint32_t Element, std::uint32_t ParentRow, std::int32_t ResultNo);
    std::uint32_t AddRow(std::uint32_t Node, std::uint32_t Parent, std::int32_t ResultNo);
    bool DeriveFieldDatLen(std::uint32_t Row);
    void DeriveMessageDatLen(std::uint32_t Row);

    ResultDocument m_doc;
    std::vector<ResultRow> m_rows;
    std::vector<std::uint32_t> m_childIndex;
    std::uint32_t m_topCount = 0;
    std::uint32_t m_lastAddedRow = None;
    bool m_allBuilt = false;
    bool m_hasCutRows = false;
};

} // namespace results
