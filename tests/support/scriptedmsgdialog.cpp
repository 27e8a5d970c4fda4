#include "scriptedmsgdialog.h"

#include <gtest/gtest.h>

ScriptedMsgDialog::ScriptedMsgDialog()
    : m_previous(SetMsgDialogResponder([this](const MsgDialogQuestion &q) { return respond(q); }))
{
}

ScriptedMsgDialog::~ScriptedMsgDialog()
{
    SetMsgDialogResponder(std::move(m_previous));
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted message dialog answer(s) never asked for";
}

ScriptedMsgDialog &ScriptedMsgDialog::answer(std::int32_t result)
{
    m_answers.push_back(result);
    return *this;
}

std::int32_t ScriptedMsgDialog::respond(const MsgDialogQuestion &question)
{
    m_questions.push_back(question);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected message dialog \"" << question.Title.toStdString() << "\": "
                      << question.Text.toStdString();
        return 2; // what a closed box gives: counts as "no"
    }
    const std::int32_t result = m_answers.front();
    m_answers.pop_front();
    return result;
}
