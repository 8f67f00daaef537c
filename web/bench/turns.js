// How long the web player takes: instantiating the WebAssembly, starting the sample game and
// each turn of its walkthrough, under node (the browser's engine is the same V8).
//   node turns.js WASM EXAMPLES
"use strict";
const fs = require("fs");
const path = require("path");
const { VellumarkGame } = require("../player-core.js");
const { readGame } = require("../tests/play.js");

(async () => {
  const [wasm, examples] = process.argv.slice(2);
  const bytes = fs.readFileSync(wasm);
  let t = performance.now();
  const game = await VellumarkGame.create(bytes);
  const created = performance.now() - t;
  const files = readGame(path.join(examples, "sample-game"));
  const lines = fs.readFileSync(path.join(examples, "sample-game.transcript"), "utf8")
    .split("\n").filter((l) => l && l !== "no");
  const rounds = 200;
  let start = 0, turns = 0, worst = 0;
  t = performance.now();
  for (let r = 0; r < rounds; ++r) {
    const s = performance.now();
    game.open(files, 0, 0);
    game.start();
    start += performance.now() - s;
    for (const l of lines) {
      const u = performance.now();
      let step = game.type(l);
      while (step.wait.kind !== "line" && step.wait.kind !== "ended") step = game.answer(3);
      const took = performance.now() - u;
      if (r > 0) worst = Math.max(worst, took);
      ++turns;
    }
  }
  const all = performance.now() - t;
  console.log(`instantiate ${created.toFixed(1)} ms; open and start ${(start / rounds).toFixed(3)} ms; ` +
              `a turn ${((all - start) / turns).toFixed(4)} ms on average, ${worst.toFixed(3)} ms at worst ` +
              `(${turns} turns); wasm ${bytes.length} bytes`);
})();
