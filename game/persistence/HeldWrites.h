#pragma once

// Keeps the writes made during its life in one transaction, so a purchase's price and what it
// bought are stored together or not at all, even when the process is killed between them.
// Inside writes that are already held it adds nothing: the outer holder commits them.
class HeldWrites {
public:
    HeldWrites();
    ~HeldWrites();
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;

private:
    bool opened = false;
};
