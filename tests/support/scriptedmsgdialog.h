#pragma once
// Answers MsgDialog by script for the life of the object: each question takes the next queued
// answer and is recorded. A question with no answer left, or answers left unused at the end,
// fail the running test.
#include "engine/datadefs.h"

#include <deque>
#include <vector>

class ScriptedMsgDialog
{
public:
    ScriptedMsgDialog();
    ~ScriptedMsgDialog();
    ScriptedMsgDialog(const ScriptedMsgDialog &) = delete;
    ScriptedMsgDialog &operator=(const ScriptedMsgDialog &) = delete;

    // Queues the modal result of the next question (1, 2 or 7).
    ScriptedMsgDialog &answer(std::int32_t result);

    const std::vector<MsgDialogQuestion> &questions() const { return m_questions; }

private:
    std::int32_t respond(const MsgDialogQuestion &question);

    std::deque<std::int32_t> m_answers;
    std::vector<MsgDialogQuestion> m_questions;
    MsgDialogResponder m_previous;
};
