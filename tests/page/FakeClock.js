// A clock for the page scripts' tests: timers fire only when the test advances time, in time order.
"use strict";

class FakeClock {
    constructor() {
        this.time = 0;
        this.timers = [];
        this.nextId = 1;
    }
    now() { return this.time; }
    setTimeout(fn, ms) {
        const id = this.nextId++;
        this.timers.push({ id: id, at: this.time + Math.max(0, ms || 0), fn: fn });
        return id;
    }
    clearTimeout(id) { this.timers = this.timers.filter(function (t) { return t.id !== id; }); }
    // Runs every timer due within `ms` from now, later ones included as earlier ones make them.
    advance(ms) {
        const end = this.time + ms;
        for (;;) {
            const due = this.timers.filter(function (t) { return t.at <= end; });
            if (!due.length) break;
            due.sort(function (a, b) { return a.at - b.at || a.id - b.id; });
            const next = due[0];
            this.timers = this.timers.filter(function (t) { return t !== next; });
            this.time = next.at;
            next.fn();
        }
        this.time = end;
    }
}

module.exports = { FakeClock: FakeClock };
