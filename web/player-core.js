// The web player's bridge to its WebAssembly: the game's files in, each step's printed lines and
// what the game waits for out. The page and the tests under node use this one file.
"use strict";

class VellumarkGame {
  // `wasm`: the WebAssembly's bytes. Of the system it asks only the clock (random numbers
  // without a seed follow it); the C library's file calls that it links but never makes
  // answer "not supported".
  static async create(wasm) {
    let memory = null;
    const system = {
      clock_time_get(id, precision, out) {
        const now = BigInt(Math.round((typeof performance !== "undefined"
          ? performance.timeOrigin + performance.now() : Date.now()) * 1e6));
        new DataView(memory.buffer).setBigUint64(out, now, true);
        return 0;
      },
    };
    const NotSupported = 52;
    const imports = {
      wasi_snapshot_preview1: new Proxy(system, {
        get: (calls, name) => calls[name] || (() => NotSupported),
      }),
    };
    const { instance } = await WebAssembly.instantiate(wasm, imports);
    memory = instance.exports.memory;
    instance.exports._initialize();
    return new VellumarkGame(instance.exports);
  }

  constructor(exports) {
    this.x = exports;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder("utf-8");
  }

  put(bytes) {
    const at = this.x.vm_buffer(bytes.length);
    new Uint8Array(this.x.memory.buffer, at, bytes.length).set(bytes);
    return bytes.length;
  }

  text() {
    const at = this.x.vm_result_data();
    const size = this.x.vm_result_size();
    return this.decoder.decode(new Uint8Array(this.x.memory.buffer, at, size));
  }

  // `files`: the seven files (Uint8Array, or null for a missing one) in the order settings,
  // vocabulary, locations, messages, objects, internal messages, tables. `width`: characters
  // a line, 0 for none; `seed`: a whole number, or null for the clock. Answers
  // {ok, message}.
  open(files, width, seed) {
    this.x.vm_new();
    files.forEach((bytes, i) => {
      if (bytes) this.x.vm_add_file(i, this.put(bytes));
    });
    const ok = this.x.vm_open(width, seed === null ? 0 : seed >>> 0, seed === null ? 0 : 1) === 1;
    return { ok, message: ok ? "" : this.text() };
  }

  step() {
    const lines = this.text().split("\n");
    lines.pop();  // the result ends with a line end
    const count = Number(lines[4]);
    return {
      wait: {
        kind: lines[0],
        buttons: lines[1],
        pause: Number(lines[2]),
        caption: lines[3],
        text: lines.slice(5, 5 + count),
      },
      lines: lines.slice(5 + count),
    };
  }

  start() { this.x.vm_start(); return this.step(); }
  type(line) { this.x.vm_type(this.put(this.encoder.encode(line))); return this.step(); }
  // 0 OK, 1 Cancel, 2 Yes, 3 No; any answer ends a key's wait or a pause.
  answer(code) { this.x.vm_answer(code); return this.step(); }
  // What a typed line answers a box with these buttons, or -1 for none.
  lineAnswer(buttons, line) {
    const b = { ok: 0, okcancel: 1, yesno: 2 }[buttons];
    return this.x.vm_line_answer(b, this.put(this.encoder.encode(line)));
  }
  // The open last line and anything not yet printed, at the end of play.
  flush() {
    this.x.vm_flush();
    const lines = this.text().split("\n");
    lines.pop();
    return lines;
  }
  title() { this.x.vm_title(); return this.text(); }
  // {background: "#rrggbb" or null, text: "#rrggbb"}
  colours() {
    this.x.vm_colours();
    const [bg, fg] = this.text().split(" ");
    return { background: bg === "-" || bg === undefined ? null : "#" + bg, text: fg ? "#" + fg : null };
  }
}

if (typeof module !== "undefined") module.exports = { VellumarkGame };
