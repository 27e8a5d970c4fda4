#pragma once
// The fixed windows of Corvana64, created once at start in their fixed order (the main window
// first, so its create handler runs before any other window exists) and destroyed together at
// the end. Each is reached through its own global pointer.
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace ipc::channel {
class ChannelServer;
}

class TFormSet
{
public:
    TFormSet() = default;
    TFormSet(TFormSet &&) = default;
    TFormSet &operator=(TFormSet &&) = default;
    ~TFormSet();

    std::size_t size() const { return m_forms.size(); }
    QWidget *at(std::size_t index) const { return m_forms[index].get(); }

private:
    friend TFormSet CreateForms(std::unique_ptr<ipc::channel::ChannelServer> Marker, const QStringList &Params);
    std::vector<std::unique_ptr<QWidget>> m_forms;
};

// Creates every window; Marker and Params go to the main window.
TFormSet CreateForms(std::unique_ptr<ipc::channel::ChannelServer> Marker, const QStringList &Params);
