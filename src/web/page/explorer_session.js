// The page's way in. The address `vortanex --serve` prints carries a token that is good for
// one exchange: it is taken out of the address at once and exchanged for a session, which is
// kept in this origin's storage (so that a bookmark opened in another tab of this browser gets
// in while the server runs) and sent as "Authorization: Bearer SESSION" with every request
// the page makes. No cookie is used: the header goes to this server alone. Pictures are
// fetched with it and shown from the bytes; a download is asked for as a one-use link that
// the browser then saves as it comes.

const storageKey = "vortanex-session";

const words = {
  used: ["This address has been used",
    "The address with ?token= that vortanex --serve printed lets one browser in, once, and " +
    "it has done so. Open the explorer in the browser that opened it first (a bookmark, or " +
    "the address without ?token=), or restart vortanex --serve for a new address."],
  notLetIn: ["Not let in",
    "Open the address that vortanex --serve printed when it started, the one that ends in " +
    "?token=. The token changes at every start, so an address from an earlier start no " +
    "longer lets you in."],
  noServer: ["The server does not answer",
    "vortanex --serve may have stopped. Start it again and open the address it prints."],
};

// The page gives way to the words; what was asked for stays unanswered.
function refuse(kind) {
  const [title, text] = words[kind];
  const main = document.createElement("main");
  main.className = "refusal";
  const heading = document.createElement("h1");
  heading.textContent = title;
  const paragraph = document.createElement("p");
  paragraph.textContent = text;
  main.append(heading, paragraph);
  if (kind === "used") {
    const link = document.createElement("a");
    link.href = "/";
    link.textContent = "Open the explorer";
    const line = document.createElement("p");
    line.append(link);
    main.append(line);
  }
  document.title = "vortanex: " + title.toLowerCase();
  document.body.replaceChildren(main);
  return new Promise(() => {});
}

// The printed token, taken out of the address (the rest of the address kept), or null.
function takePrintedToken() {
  const query = new URLSearchParams(location.search);
  const token = query.get("token");
  if (token === null) return null;
  query.delete("token");
  const rest = query.toString();
  history.replaceState(history.state, "", location.pathname + (rest ? "?" + rest : "") + location.hash);
  return token;
}

async function startSession() {
  const token = takePrintedToken();
  if (token === null) return localStorage.getItem(storageKey);
  let response;
  try {
    response = await fetch("/api/session", {
      method: "POST", headers: { Authorization: "Bearer " + token }, credentials: "omit", cache: "no-store",
    });
  } catch (error) {
    return refuse("noServer");
  }
  // 403 for a token exchanged before, or for one of an earlier start: the server says which.
  if (response.status === 403) {
    return refuse((await response.text()).includes("used already") ? "used" : "notLetIn");
  }
  if (!response.ok) return refuse("notLetIn");
  const session = (await response.json()).session;
  localStorage.setItem(storageKey, session);
  return session;
}

// Taken at once, before any other script reads or rewrites the address.
const session = startSession();

// The server's answer to a request of the page, with the session; the page gives way to
// "not let in" when the server no longer knows the session.
export async function askServer(address, options = {}) {
  const value = await session;
  if (!value) return refuse("notLetIn");
  const headers = new Headers(options.headers || {});
  headers.set("Authorization", "Bearer " + value);
  const response = await fetch(address, { ...options, headers, credentials: "omit", cache: "no-store" });
  if (response.status === 403) return refuse("notLetIn");
  return response;
}

// Shows the picture at that address in the image; an answer that comes after a newer
// address was asked for is dropped.
export async function showPicture(image, address) {
  if (image.dataset.address === address) return;
  image.dataset.address = address;
  let bytes;
  try {
    bytes = await (await askServer(address)).blob();
  } catch (error) {
    return;
  }
  if (image.dataset.address !== address) return;
  const old = image.getAttribute("src");
  image.setAttribute("src", URL.createObjectURL(bytes));
  if (old && old.startsWith("blob:")) URL.revokeObjectURL(old);
}

// Has the browser save the download at that address (a /download/ path with its query),
// through a one-use link, so that it goes to disk as it comes.
export async function download(address) {
  const target = new URL(address, location.href);
  const form = new URLSearchParams({ path: target.pathname, query: target.search.slice(1) });
  const response = await askServer("/api/download-link", { method: "POST", body: form });
  if (!response.ok) return false;
  const anchor = document.createElement("a");
  anchor.href = (await response.json()).link;
  anchor.download = "";
  anchor.hidden = true;
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  return true;
}

// A click on a /download/ link within `box` downloads through a one-use link.
export function downloadOnClick(box) {
  box.addEventListener("click", (event) => {
    const anchor = event.target.closest("a[href]");
    if (!anchor || !new URL(anchor.href).pathname.startsWith("/download/")) return;
    event.preventDefault();
    download(anchor.href);
  });
}
