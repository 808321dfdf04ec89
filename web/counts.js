// Counts as the page's own words give them: a number with its digits
// grouped, and a number of dumps with the word in the number it takes.
// Every count the page shows is written here.

/// `n` with its digits grouped in threes: "10,000".
export const grouped = (n) => n.toLocaleString('en');

/// `n` dumps: "1 dump", "10,000 dumps".
export const dumpsWord = (n) => `${grouped(n)} dump${n === 1 ? '' : 's'}`;
