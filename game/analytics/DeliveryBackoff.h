#pragma once

// Waits between failed deliveries: 1 s after the first failure, doubling up to a ceiling, back to
// none after a success.
class DeliveryBackoff {
public:
    static constexpr double FirstWait = 1.0;
    static constexpr double LongestWait = 300.0;

    void Failed() {
        wait = wait == 0.0 ? FirstWait : (wait * 2.0 > LongestWait ? LongestWait : wait * 2.0);
    }
    void Succeeded() { wait = 0.0; }
    double Wait() const { return wait; }

private:
    double wait = 0.0;
};
