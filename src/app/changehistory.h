#pragma once
// The user's changes to the rows, for undo and redo: each change knows how
// to take itself back and how to make itself again. A new change drops the
// changes undone before it.

#include <functional>
#include <utility>
#include <vector>

struct TChange {
    std::function<void()> undo;
    std::function<void()> redo;
};

class TChangeHistory {
public:
    void Push(TChange change)
    {
        FDone.push_back(std::move(change));
        FUndone.clear();
    }
    bool CanUndo() const { return !FDone.empty(); }
    bool CanRedo() const { return !FUndone.empty(); }
    // Answers false when there is nothing to undo (redo).
    bool Undo() { return Move(FDone, FUndone, &TChange::undo); }
    bool Redo() { return Move(FUndone, FDone, &TChange::redo); }
    void Clear()
    {
        FDone.clear();
        FUndone.clear();
    }

private:
    static bool Move(
        std::vector<TChange>& from, std::vector<TChange>& to, std::function<void()> TChange::*step)
    {
        if (from.empty())
            return false;
        TChange change = std::move(from.back());
        from.pop_back();
        (change.*step)();
        to.push_back(std::move(change));
        return true;
    }

    std::vector<TChange> FDone;
    std::vector<TChange> FUndone;
};
