// The published sample game in a real browser: Debian's chromium, headless, opens the page from
// its file, the winning walkthrough is typed into it key by key, and the last reply is checked;
// a screenshot is kept. Then a phone's width, a page whose game was changed by hand, and a game
// whose texts hold markup. Chromium is driven through its DevTools protocol over a pipe.
//   node browser.js CLI CHROMIUM MAKE_GAMES EXAMPLES OUTDIR
"use strict";
const fs = require("fs");
const path = require("path");
const { spawn, execFileSync } = require("child_process");

const [cli, chromium, makeGames, examples, out] = process.argv.slice(2);
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

function publish(dir, file, title) {
  execFileSync(cli, ["publish", dir, "-o", file, "--title", title]);
  return file;
}

// A chromium with its DevTools protocol on file descriptors 3 and 4.
function launch() {
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
                "--user-data-dir=" + path.join(out, "profile"), "--window-size=900,760",
                "about:blank"];
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  const child = spawn(chromium, args, { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
  const toBrowser = child.stdio[3], fromBrowser = child.stdio[4];
  let id = 0, pending = new Map(), buffered = "";
  fromBrowser.on("data", (chunk) => {
    buffered += chunk.toString();
    let end;
    while ((end = buffered.indexOf("\0")) >= 0) {
      const message = JSON.parse(buffered.slice(0, end));
      buffered = buffered.slice(end + 1);
      if (message.id && pending.has(message.id)) {
        const { resolve, reject } = pending.get(message.id);
        pending.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      }
    }
  });
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const message = { id: ++id, method, params };
    if (sessionId) message.sessionId = sessionId;
    pending.set(message.id, { resolve, reject });
    toBrowser.write(JSON.stringify(message) + "\0");
  });
  return { child, send };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const sample = publish(path.join(examples, "sample-game"), path.join(out, "sample.html"), "The Lighthouse Keeper");
  const browser = launch();
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const page = (method, params) => browser.send(method, params, sessionId);
  const evaluate = async (expression) =>
    (await page("Runtime.evaluate", { expression, returnByValue: true })).result.value;
  const until = async (expression, what) => {
    for (let i = 0; i < 400; ++i) {
      const v = await evaluate(expression);
      if (v) return v;
      await sleep(10);
    }
    throw new Error("the page never " + what);
  };
  const open = async (file) => {
    await page("Page.navigate", { url: "file://" + path.resolve(file) });
    await until("document.readyState === 'complete' && document.body && document.body.dataset.wait !== undefined || !!document.querySelector('.problem')", "settled");
  };
  const key = async (k, code, vk, text) => {
    await page("Input.dispatchKeyEvent", { type: "keyDown", key: k, code, windowsVirtualKeyCode: vk, text });
    await page("Input.dispatchKeyEvent", { type: "keyUp", key: k, code, windowsVirtualKeyCode: vk });
  };
  let failed = 0;
  const check = (ok, what) => { console.log((ok ? "ok   " : "FAIL ") + what); if (!ok) failed = 1; };
  await page("Page.enable");
  await page("Runtime.enable");

  // The walkthrough, typed.
  await open(sample);
  const ready = Number(await evaluate("document.body.dataset.ready"));
  console.log(`first prompt ${ready} ms after the page's start`);
  check(await evaluate("document.getElementById('output').textContent.includes('shingle beach')"), "the game starts");
  const lines = fs.readFileSync(path.join(examples, "sample-game.transcript"), "utf8").split("\n").filter((l) => l);
  for (const l of lines) {
    const wait = await until("document.body.dataset.wait !== 'pause' && document.body.dataset.wait", "took a line");
    if (wait === "line") {
      await page("Input.insertText", { text: l });
      await key("Enter", "Enter", 13, "\r");
    } else if (wait === "box" || wait === "key") {
      const yes = /^\s*y/i.test(l);
      await key(yes ? "y" : "n", yes ? "KeyY" : "KeyN", yes ? 89 : 78, yes ? "y" : "n");
    } else {
      break;
    }
  }
  const last = await evaluate("Array.from(document.querySelectorAll('#output div'), d => d.textContent).slice(-6).join('\\n')");
  check(/Well done, keeper!/.test(last) && /You have scored 100%/.test(last), "the last reply is the win: " + JSON.stringify(last));
  check(await evaluate("document.body.dataset.wait") === "ended", "END answered No ends the game");
  // Undo takes the last turn back: the game waits for a line again, before LIGHT LAMP's reply.
  await page("Input.dispatchKeyEvent", { type: "keyDown", key: "z", code: "KeyZ", windowsVirtualKeyCode: 90, modifiers: 2 });
  await page("Input.dispatchKeyEvent", { type: "keyUp", key: "z", code: "KeyZ", windowsVirtualKeyCode: 90, modifiers: 2 });
  await until("document.body.dataset.wait === 'line'", "undid the last turn");
  check(!(await evaluate("document.getElementById('output').textContent.includes('Well done')")), "Ctrl+Z undoes the winning turn");
  await page("Input.insertText", { text: "light lamp" });
  await key("Enter", "Enter", 13, "\r");
  await until("document.body.dataset.wait === 'box'", "showed END");
  const shot = await page("Page.captureScreenshot", { format: "png" });
  fs.writeFileSync(path.join(out, "sample-game.png"), Buffer.from(shot.data, "base64"));
  check(await evaluate("document.getElementById('box').open && document.getElementById('box-caption').textContent === 'END'"), "END is an in-page dialog");
  check(await evaluate("(t => /^LIGHT LAMP\\n/.test(t) && /Well done/.test(t))(document.getElementById('announce').textContent)"),
        "the live region tells the reply of the turn, from its typed line on");

  // Save keeps the game in the browser; Restore brings it back after more turns; the Undo
  // button takes back a turn.
  await open(sample);
  const type = async (text) => {
    await page("Input.insertText", { text });
    await key("Enter", "Enter", 13, "\r");
    await until("document.body.dataset.wait === 'line'", "took " + text);
  };
  const shown = () => evaluate("document.getElementById('output').textContent");
  await type("get shell");
  await evaluate("document.getElementById('save').click()");
  await type("drop shell");
  check(/You drop the seashell|drop/i.test(await shown()) && (await shown()).includes("DROP SHELL"), "a second turn is played");
  await evaluate("document.getElementById('restore').click()");
  const restored = await shown();
  check(restored.includes("GET SHELL") && !restored.includes("DROP SHELL"), "Restore brings back the saved game");
  await evaluate("document.getElementById('undo').click()");
  check(!(await shown()).includes("GET SHELL"), "the Undo button takes back the last turn");

  // A phone's width: nothing wider than the screen.
  await page("Emulation.setDeviceMetricsOverride", { width: 360, height: 740, deviceScaleFactor: 2, mobile: true });
  await open(sample);
  check(await evaluate("document.documentElement.scrollWidth <= 360"), "the page fits a phone's width");
  await page("Emulation.clearDeviceMetricsOverride");

  // A game changed by hand in the page is refused with a message.
  const html = fs.readFileSync(sample, "latin1");
  const at = html.indexOf('"files":["') + 20;
  const damaged = path.join(out, "damaged.html");
  fs.writeFileSync(damaged, html.slice(0, at) + (html[at] === "A" ? "B" : "A") + html.slice(at + 1), "latin1");
  await open(damaged);
  check(/cannot be played/.test(await evaluate("document.getElementById('output').textContent")), "a damaged page says so");

  // Texts with markup are shown as text.
  execFileSync(makeGames, [path.join(out, "games"), "1", "5"]);
  const hostile = publish(path.join(out, "games", "0"), path.join(out, "hostile.html"), "<img src=x onerror=alert(1)>");
  await open(hostile);
  check(await evaluate("document.getElementById('output').textContent.includes(\"<script>document.title='pwned'</script>\")"), "a <script> in a text shows as those characters");
  check(await evaluate("!document.querySelector('#output img, #output script') && document.title !== 'pwned'"), "no markup of the game's reached the page");
  check(await evaluate("document.title === '<img src=x onerror=alert(1)>'"), "the title is text");

  browser.child.kill();
  process.exit(failed);
}

main().catch((e) => { console.error(e); process.exit(1); });
