// What the web player's tests share: the game's 8-bit characters as text, and a seeded
// generator of numbers.
"use strict";

// Windows-1252 for 0x80-0x9F where it defines a character, Latin-1 for every other byte.
const High = [0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
              0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
              0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178];
function gameText(bytes) {
  let s = "";
  for (const b of bytes) s += String.fromCharCode(b >= 0x80 && b <= 0x9F && High[b - 0x80] ? High[b - 0x80] : b);
  return s;
}

function mulberry(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

module.exports = { gameText, mulberry };
